// The IDE hard disk of the +3e models: an ATA device with a task-file register set, working on
// an HDF image (HDF.h) that stays open while the disk is attached. Every sector read or written
// goes to the file at once.
//
// The +3e's interface is 8 bits wide: the processor moves one byte of each 16-bit disk word, the
// low one, so a 512-byte sector carries 256 bytes. An image of whole sectors keeps the high
// bytes as 0; a "half" image keeps only the 256 bytes.
//
// Registers by number (the port map forms it from address lines A8, A12 and A13):
//   0 data   1 error (write: features, ignored)   2 sector count (0 means 256)   3 sector number
//   4, 5 cylinder low and high   6 drive/head (reads 0xA0 | device << 4 | head)
//   7 status (write: command)
// Status: ready (0x40) and seek complete (0x10) always set, index (0x02) always set, data request
// (0x08) during a transfer, error (0x01) when error holds the reason. Never busy. While device 1
// is selected every register reads 0xFF and commands are ignored: only device 0 exists.
//
// Addressing is by cylinder, head and sector. A sector outside the geometry or beyond what the
// file holds ends the command with the error bit and "ID not found"; nothing is read or written.
#pragma once

#include <array>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "HD/HDF.h"
#include "Comun_S_C/Host.h"

enum class THDTransfer : uint8_t { None, Read, Write };

// The result of attaching an image.
enum class THDOpenResult : uint8_t {
    Opened,
    Missing,     // no such file
    NotWritable, // cannot be opened for reading and writing
    NotHDF,      // no "RS-I" signature, or shorter than its header
    BadLayout,   // a zero geometry, or a data offset beyond the end of the file
    NotFitted,   // the model has no IDE interface: the name is kept for the next +3e
};

class THD {
public:
    // HD.cpp: opening and the registers.
    // Opens the image at path for reading and writing and resets; check Opened() afterwards.
    explicit THD(const std::string& path);
    // Closes the file; a transfer under way ends, so the activity picture goes off.
    ~THD();
    THDOpenResult OpenResult() const { return openResult; }
    bool Opened() const { return openResult == THDOpenResult::Opened; }

    // head 0, device 0, cylinder 0, sector 1, count 1, status 0x52, error 1, no transfer.
    void Reset();
    void WriteRegister(int index, uint8_t value);
    uint8_t ReadRegister(int index);

    const THDFLayout& Layout() const { return layout; }
    // Sectors the file really holds, at most the geometry's.
    uint64_t Capacity() const { return capacity; }

    // Task file and transfer state: plain data, read by tests and the debugger.
    uint8_t Head = 0, Device = 0;
    uint16_t Cylinder = 0;
    int SectorCount = 1; // 1..256
    uint8_t SectorNumber = 1;
    uint8_t Error = 1;
    uint8_t Status = 0x52;
    THDTransfer Transfer = THDTransfer::None;
    uint8_t Command = 0; // high nibble of the last command
    int SectorsLeft = 0;
    int WordsLeft = 512;
    int Index = 0;
    int64_t Position = 0; // logical sector of the next sector in the file
    std::array<uint8_t, 512> Buffer{};

private:
    // HDCommands.cpp: the commands and the data register.
    void StartCommand(uint8_t value);
    void WriteData(uint8_t value);
    uint8_t ReadData();
    void BeginTransfer(THDTransfer direction, int step);
    void EndTransfer();
    void Fail(uint8_t error);
    bool SectorInImage(int64_t sector) const;
    bool LoadSector();
    bool StoreSector();
    void ServeIdentity();

    std::fstream file;
    THDOpenResult openResult = THDOpenResult::Missing;
    THDFLayout layout;
    uint64_t capacity = 0;
    std::array<uint8_t, HDFIdentityBytes> identity{};
    int step = 2; // buffer bytes per data-register byte: 1 on a half image, else 2
};

inline THD* HardDisk = nullptr; // owned by the machine object; only on the +3e models

// Set from a command's acceptance to the end of its transfer; the status bar shows it.
inline uint8_t HardDiskActive = 0;

// HDAttach.cpp: attaching images.
// The image named in the options (key "IDE8"); empty: none.
inline std::string HardDiskFile;

// For the model switch: the disk of HardDiskFile, or none when no file is named or it does not
// exist; an image that exists but cannot be attached is reported as "Error HD" and gives none.
THD* OpenHardDisk();

// A one-line English reason for an open result, for the runner.
const char* HardDiskOpenText(THDOpenResult result);
