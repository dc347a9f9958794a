// TFDC_3: the uPD765 floppy disk controller of the +3 and +3e, at the level the +3 ROM talks to
// it: a main status register (port 0x2FFD) and a data register (0x3FFD) through which command
// bytes go in, sector data flow both ways and result bytes come out. It works byte by byte on
// the in-memory disks of its drives, with no timing, no rotation and no interrupt line: every
// byte is taken or given at once. Sectors are found by R alone (the C and H of a command only
// fill the working ID), and MF, MT and the gap lengths have no effect.
//
// A command passes through phases: idle -> command (its bytes) -> execution (sector data, for
// the read, write, format and scan commands) -> result (ST0, ST1, ST2, C, H, R, N for most).
// Seek, Recalibrate and Specify end without result bytes. Data commands need DiskMotor (bit 3
// of port 0x1FFD) on and a disk in the drive, or they end "not ready".
//
// Main status: 0x80 idle, +0x10 busy from the first command byte, +0x20 while sector data flow,
// +0x40 when bytes go to the processor (result phase). Reads stay at 0xB0.
//
// No command reaches outside a track or a sector: a Read Track that runs past the last sector
// goes round the track again, one that would skip marked sectors for ever counts each one
// passed against EOT, and a Write Data longer than the sector found enlarges the sector.
//
// FDC3.cpp: registers, phases, helpers. FDC3Orden.cpp: the complete commands.
// FDC3Transfer.cpp: the execution phase.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <random>

#include "ULA/FDC.h"

enum class TFase : uint8_t { Idle, Command, Execution, Result };

// Command codes: the command byte AND 0x1F.
enum TOrden : uint8_t {
    ReadTrack = 2,
    Specify = 3,
    SenseDriveStatus = 4,
    WriteData = 5,
    ReadData = 6,
    Recalibrate = 7,
    SenseInterruptStatus = 8,
    WriteDeletedData = 9,
    ReadID = 10,
    ReadDeletedData = 12,
    FormatTrack = 13,
    Seek = 15,
    ScanEqual = 17,
    ScanLowOrEqual = 25,
    ScanHighOrEqual = 29,
};

class TFDC_3 : public TFDC {
public:
    TFDC_3();
    // Idle with main status 0x80, no interrupt pending, the motor off; the drives keep their
    // disks and head positions.
    void Reset() override;
    // One write or read of the data register (the register number is not used).
    void WriteRegister(int index, uint8_t value) override;
    uint8_t ReadRegister(int index) override;

    uint8_t ST0 = 0, ST1 = 0, ST2 = 0, ST3 = 0;
    bool InterruptPending = false;
    TFase Phase = TFase::Idle;
    std::array<uint8_t, 9> CommandBytes{};
    std::array<uint8_t, 7> ResultBytes{}; // also the 4-byte ID collector of Format Track
    uint8_t Received = 0;
    uint8_t ResultIndex = 0;
    uint8_t C = 0, H = 0, R = 0, N = 0; // working sector ID
    uint8_t EOT = 0;                    // last sector; Read Track counts it down
    int32_t SearchIndex = 0;
    // Command length in the command phase, result count in the result phase, byte position in
    // the sector in the execution phase.
    int32_t Position = 0;
    int32_t TransferLength = 0;
    TSectorRef Current; // the sector being transferred
    bool Weak = false;  // the next byte read is random
    bool Deleted = false;
    bool Skip = false;
    uint8_t Code = 0;
    bool Equal = false, Low = false, High = false;

private:
    // FDC3.cpp
    void SelectDrive(uint8_t byte);
    // ST0 := the drive bits of HD/US, ST1 := ST2 := 0.
    void DriveBits();
    void EnterResult();
    // A result phase of `count` bytes given by the command itself.
    void ShortResult(std::initializer_list<uint8_t> bytes);
    void EndWithoutResult();
    bool Ready() const;
    // The track under the head; nullptr when the disk has none there.
    TPista* HeadTrack() const;
    bool FindSector();
    uint8_t NextResultByte();
    uint8_t RandomByte();

    // FDC3Orden.cpp
    void RunCommand();
    void StartRead();
    void StartReadTrack();
    void StartWrite();
    void StartReadID();
    void StartFormat();
    void StartSeek();
    void StartRecalibrate();
    void SenseInterrupt();
    void SenseDrive();
    // Execution with bytes flowing.
    void StartExecution();
    // The working ID and EOT from command bytes 2 to 6.
    void TakeID();
    // A track under the head with sectors, on a cylinder the disk announces.
    bool TrackReadable() const;

    // FDC3Transfer.cpp
    uint8_t ReadDataByte();
    uint8_t ReadTrackByte();
    // EOT sectors passed: the end of cylinder.
    void EndTrackRead();
    void WriteDataByte(uint8_t value);
    void FormatByte(uint8_t value);
    void ScanByte(uint8_t value);
    // Finds the sector of R for a read or scan, passing marked ones when SK is set; false
    // (result phase entered) when there is none.
    bool FindForRead();
    // The sector's byte at the position, 0 beyond its buffer.
    uint8_t SectorByte() const;
    // The end of the sector a read or write reached: on to the next R or the end at EOT.
    void NextSector(uint8_t st0End, uint8_t step);

    std::minstd_rand random_;
};
