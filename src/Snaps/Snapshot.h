// TSnapshot: the contract every snapshot format follows (SNA, SP, Z80, FSU, ROM, SCR), and the
// table that picks a format by the file name's extension.
//
// A snapshot object lives for one command. Reading, it owns the file's bytes (a file or a ZIP
// member) in Stream; Preview fills PreviewScreen and converts it, Load puts the machine into the
// saved state. Writing, Save builds the whole file in Out, and the command then replaces the
// target in one step (SaveFile), so a failure never leaves half a file behind.
//
// Every format problem (bad size, bad signature, short read) throws TFormatError. A loader calls
// TouchMachine() before its first change to the machine, so the Load command can tell a file
// refused with the machine untouched (it keeps running as it was) from one that failed halfway
// (the machine is reset).
//
// Snapshot.cpp: the class table, Commit and SaveFile. OutStream.h: the writer.
#pragma once

#include <memory>
#include <string>

#include "Cintas/TapeStream.h"
#include "Comun_S_C/Previo.h"
#include "Snaps/OutStream.h"

// Writes bytes to a temporary file beside fileName and renames it over fileName.
void SaveFile(const std::string& fileName, const std::vector<uint8_t>& bytes);

class TSnapshot : public TPrevio {
public:
    // Reading: the file's bytes.
    explicit TSnapshot(TStream stream) : Stream(std::move(stream)) {}
    // Writing: Save fills Out; Commit writes it to fileName.
    explicit TSnapshot(std::string fileName) : Stream(std::vector<uint8_t>{}), FileName(std::move(fileName)) {}

    virtual void Load() = 0;
    virtual void Save() = 0;
    // Replaces the file named at construction with Out; throws TFormatError when it cannot.
    void Commit() const { SaveFile(FileName, Out.Bytes()); }

    // True once Load has changed anything of the machine.
    bool MachineTouched() const { return Touched; }

protected:
    void TouchMachine() { Touched = true; }

    TStream Stream;
    TOutStream Out;
    std::string FileName;

private:
    bool Touched = false;
};

// The upper-cased last three characters of a file name ("Z80", ".SP", "FSU"...).
std::string FileExtension(const std::string& fileName);

// The format class for reading by extension; nullptr for an extension outside the table.
std::unique_ptr<TSnapshot> SnapshotForReading(const std::string& extension, TStream stream);
// The format class for writing: "FSU", "SNA", "Z80", anything else SP.
std::unique_ptr<TSnapshot> SnapshotForWriting(const std::string& fileName);

// Whether model m may be saved in the format of extension ("FSU" always; "SNA" and "Z80" on the
// 48K and the 128K; ".SP" on the 48K).
bool SnapshotAllowed(const std::string& extension, int model);
