// TFDC_VG: the Beta disk interface of TR-DOS, a VG93 (WD1793 compatible) controller with the
// interface's system register (drive, side) and its request port (INTRQ, DRQ).
//
// It works byte by byte on the in-memory disks, without timing: a command is carried out when it
// is written, and sector data flow through the data register one byte per access. The only
// time-like element is the index pulse, which shows after 16 register reads once a type I command
// has ended on a disk.
//
// Registers by number (the port map passes (port & 0xFF) >> 5 for ports 0x1F, 0x3F ... 0xFF):
//   0 command / status (reading clears INTRQ)   1 track    2 sector    3 data
//   4 to 6: writes ignored, reads 0xFF           7 system register / request byte
//
// The side-list index is bit 4 of the system register: 1 is the first side of a TR-DOS disk.
//
// FDCVG.cpp: reset, register access, type I commands and Force Interrupt.
// FDCVGTransfer.cpp: sector preparation, Read and Write Sector, Read Address, Read and Write
// Track, and the data register while a transfer is in progress.
#pragma once

#include <array>
#include <cstdint>

#include "ULA/FDC.h"

// The controller's commands, by the high nibble of the command byte.
enum class TVGCommand : uint8_t {
    Restore,
    Seek,
    Step,
    StepIn,
    StepOut,
    ReadSector,
    WriteSector,
    ReadAddress,
    ForceInterrupt,
    ReadTrack,
    WriteTrack,
};

// Write Track's place in the formatting stream.
enum class TFormatState : uint8_t { WaitingMark, Id, Data };

// Status register bits; bit 1 and bit 5 mean different things for type I and for the others.
constexpr uint8_t VGBusy = 0x01;
constexpr uint8_t VGDataRequest = 0x02; // types II and III
constexpr uint8_t VGIndex = 0x02;       // type I
constexpr uint8_t VGTrack0 = 0x04;
constexpr uint8_t VGRecordNotFound = 0x10; // seek error after a type I command with verify
constexpr uint8_t VGHeadLoaded = 0x20;     // type I
constexpr uint8_t VGWriteFault = 0x20;     // write commands
constexpr uint8_t VGProtected = 0x40;
constexpr uint8_t VGNotReady = 0x80;

// Bits of the request byte read from the system port.
constexpr uint8_t VGIntrq = 0x80;
constexpr uint8_t VGDrq = 0x40;

// Port reads after a type I command before the index bit shows.
constexpr uint8_t VGIndexReads = 16;
// The highest cylinder the head reaches.
constexpr int VGLastCylinder = 79;

class TFDC_VG : public TFDC {
public:
    TFDC_VG();
    // Motor off, the registers to their power-on values, then a Restore.
    void Reset() override;
    void WriteRegister(int index, uint8_t value) override;
    uint8_t ReadRegister(int index) override;

    // The kind of the command last accepted.
    TVGCommand Kind() const;

    uint8_t Command = 0; // the command last accepted
    uint8_t Side = 0;    // side-list index: bit 4 of the system register
    uint8_t Track = 0;
    uint8_t Sector = 1;
    uint8_t Data = 0;
    uint8_t System = 0x2C; // last value written to the system register
    uint8_t Request = 0;   // read from the system port: INTRQ and DRQ
    int16_t StepDirection = -1;
    uint8_t IndexCountdown = 0; // register reads left before the index bit shows
    TFormatState Format = TFormatState::WaitingMark;
    TSectorRef FormatSector;           // the sector the last ID of Write Track named
    int32_t BufferIndex = 0;           // next byte of the buffer
    int32_t BufferCount = 0;           // bytes of the transfer
    std::array<uint8_t, 256> Buffer{}; // sector data, ID bytes or Read Address bytes

private:
    // FDCVG.cpp
    void Execute(uint8_t command);
    void TypeIStatus();
    void EndTypeI();
    void EndCommand();
    void ForceInterrupt();
    // FDCVGTransfer.cpp
    void PrepareSector();
    void ReadSector();
    void WriteSector();
    bool StartTrackCommand();
    void ReadAddress();
    void ReadTrack();
    void WriteTrack();
    void StartTransfer(int count);
    void StoreSector();
    void DataWritten(uint8_t value);
    void DataRead();
    void FormatByte(uint8_t value);
    void TransferDone();
    TPista* CurrentTrack() const;
};
