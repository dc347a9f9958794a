// TSnapshot: the contract every snapshot format follows (SNA, SP, Z80, FSU, SZX, ROM, SCR), and the
// table that picks a format by the file name's extension.
//
// A snapshot object lives for one command. Reading, it owns the file's bytes (a file or a ZIP
// member) in Stream; Preview fills PreviewScreen and converts it, Load puts the machine into the
// saved state. Writing, Save builds the whole file in Out, and the command then replaces the
// target in one step (SaveFile), so a failure never leaves half a file behind.
//
// Every format problem (bad size, bad signature, short read) throws TFormatError. A loader makes
// every check it can before its first change to the machine and calls TouchMachine() (or
// StartModel, which does) before that change, so the Load command can tell a file refused with
// the machine untouched (it keeps running as it was) from one that failed halfway (the machine
// is reset).
//
// Snapshot.cpp: StartModel, Commit and SaveFile. OutStream.h: the writer. SnapshotFiles.h: the
// Load and Save commands over one snapshot object.
#pragma once

#include <memory>
#include <string>

#include "Comun_S_C/OutStream.h"
#include "Comun_S_C/Previo.h"
#include "Comun_S_C/SaveFile.h"
#include "Comun_S_C/Stream.h"
#include "ULA/Memory.h"

// Files keep AF as F then A; the register file keeps A in the low byte.
constexpr uint32_t ExchangeBytes(uint32_t word) { return ((word & 0xFF) << 8) | ((word >> 8) & 0xFF); }

class TSnapshot : public TPrevio {
public:
    // Reading: the file's bytes.
    explicit TSnapshot(TStream stream) : Stream(std::move(stream)) {}
    // Writing: Save fills Out; Commit writes it to fileName.
    explicit TSnapshot(std::string fileName)
        : Stream(std::vector<uint8_t>{}), FileName(std::move(fileName)) {}

    virtual void Load() = 0;
    virtual void Save() = 0;
    // Replaces the file named at construction with Out; throws TFormatError when it cannot.
    void Commit() const { SaveFile(FileName, Out.Bytes()); }

    // True once Load has changed anything of the machine.
    bool MachineTouched() const { return Touched; }
    // The bytes Save built.
    const std::vector<uint8_t>& Written() const { return Out.Bytes(); }

protected:
    void TouchMachine() { Touched = true; }
    // Touches the machine, selects model m and resets it; throws TFormatError when the model
    // cannot be built (its ROM file is missing).
    void StartModel(int m);
    // Reads the 6912 bytes at offset into PreviewScreen (a short file leaves the rest as it was)
    // and converts it.
    void PreviewScreenAt(int64_t offset, TPreviewBitmap& bitmap);
    // Reads up to one 16 KB page; a short file leaves the rest of the page as it was.
    void ReadPage(uint8_t* page) { Stream.Read(page, PageSize); }
    void WritePage(const uint8_t* page) { Out.Write(page, PageSize); }

    TStream Stream;
    TOutStream Out;
    std::string FileName;

private:
    bool Touched = false;
};

// The models each format saves: FSU every one, SNA and Z80 the 48K and the 128K, SP the 48K.
bool SavedOnAnyModel(int model);
bool SavedOn48Or128(int model);
bool SavedOn48(int model);
