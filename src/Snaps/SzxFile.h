// The zx-state (SZX) file as data: the header and the blocks this program reads and writes, each
// checked against its own length, without touching the machine. SnapSZX.h puts the machine into
// such a state and takes one from it.
//
// Layout (little-endian): "ZXST", major version 1, minor version, machine ID, flags; then blocks
// of an ID (4 characters, short ones padded with 0), a 32-bit length and that many bytes, to the
// end of the file. Blocks read: CRTR (creator), Z80R (registers), SPCR (ports), RAMP (one RAM
// page, zlib-compressed or not), "AY\0\0", "+3\0\0", B128 (Beta disk interface) and "ROM\0"
// (custom ROM). Any other block is skipped by its length; a block shorter than its fields reads
// the missing ones as 0, and bytes after them are ignored.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Comun_S_C/Stream.h"
#include "Comun_S_C/Previo.h"
#include "ULA/Memory.h"

// Machine IDs of the header.
enum class TSzxMachine : uint8_t {
    Spectrum16K,
    Spectrum48K,
    Spectrum128K,
    SpectrumPlus2,
    SpectrumPlus2A,
    SpectrumPlus3,
    SpectrumPlus3e,
    Pentagon128,
    TC2048,
    TC2068,
    Scorpion,
    SE,
    TS2068,
    Pentagon512,
    Pentagon1024,
    Spectrum48KNtsc,
    Spectrum128Ke,
};
constexpr int SzxMachineCount = 17;

// Bits of the Z80R block's flags.
constexpr uint8_t SzxLastInstructionEI = 0x01; // no interrupt before the next instruction
constexpr uint8_t SzxHalted = 0x02;

// Bits of the B128 block's flags.
constexpr uint32_t SzxBetaConnected = 0x01;
constexpr uint32_t SzxBetaPaged = 0x04;

// Z80R: the register pairs as the processor sees them (AF with A high).
struct TSzxRegisters {
    uint32_t AF = 0, BC = 0, DE = 0, HL = 0, AltAF = 0, AltBC = 0, AltDE = 0, AltHL = 0;
    uint32_t IX = 0, IY = 0, SP = 0, PC = 0;
    uint8_t I = 0, R = 0, IFF1 = 0, IFF2 = 0, IM = 0;
    uint32_t CyclesStart = 0;     // T-state within the frame
    uint8_t HoldIntReqCycles = 0; // how long the interrupt request stays up
    uint8_t Flags = 0;            // SzxLastInstructionEI, SzxHalted
    uint32_t MemPtr = 0;          // the hidden WZ register
};

// SPCR: the latches.
struct TSzxPorts {
    uint8_t Border = 0, Port7FFD = 0, Port1FFD = 0, PortFE = 0;
};

struct TSzxAY {
    uint8_t Flags = 0; // 1 Fuller box, 2 a 128-style AY added to a 48K-class machine
    uint8_t Selected = 0;
    std::array<uint8_t, 16> Registers{};
};

struct TSzxPlus3 {
    uint8_t Drives = 1, MotorOn = 0;
};

// B128 up to the status register (a custom ROM after it is not read).
struct TSzxBeta {
    uint32_t Flags = 0; // SzxBetaConnected, SzxBetaPaged...
    uint8_t Drives = 0, System = 0, Track = 0, Sector = 0, Data = 0, Status = 0;
};

struct TSzxImage {
    TSzxMachine Machine = TSzxMachine::Spectrum48K;
    uint8_t MinorVersion = 4;
    uint8_t Flags = 0;
    std::string Creator;                     // CRTR's name, without its padding
    std::vector<uint8_t> CreatorData;        // CRTR's bytes after the name and version
    std::optional<TSzxRegisters> Registers;  // Z80R
    std::optional<TSzxPorts> Ports;          // SPCR
    std::map<int, std::vector<uint8_t>> Ram; // RAMP pages 0 to 15 by number, PageSize bytes each
    std::optional<TSzxAY> AY;
    std::optional<TSzxPlus3> Plus3;
    std::optional<TSzxBeta> Beta;
    std::vector<uint8_t> Rom; // "ROM\0" uncompressed: the ROM banks in order; empty when none
};

// The highest RAM page number a file keeps for us (RamPages holds 16); later machines' pages above
// it are checked and left out.
constexpr int SzxHighestPage = 15;
// The largest custom ROM: four banks.
constexpr uint32_t SzxMaxRomBytes = 4 * PageSize;

// Reads the whole file. Throws TFormatError for a bad signature or major version, a machine ID
// outside the table, a block running past the end of the file, a RAMP page that is not exactly
// 16384 bytes (stored, or after inflating), a ROM that is not its announced size or larger than
// four banks, or no Z80R block.
TSzxImage ReadSzx(TStream& stream);

// The file of an image: header, CRTR, Z80R, SPCR, the RAM pages compressed, then the optional
// blocks present.
std::vector<uint8_t> WriteSzx(const TSzxImage& image);
