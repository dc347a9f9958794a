// Snapshot tests: a Roms folder of their own (the free ROM as 48.rom, the shared 128K ROM when
// there is one), a machine to save and load, the machine's state as one comparable value, and
// files in a temporary folder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Comun_S_C/Host.h"
#include "Medios/Abrir.h"
#include "Snaps/Snapshot.h"
#include "ULA/Machine.h"
#include "ULA/Memory.h"
#include "ULA/Models.h"
#include "ULA/Options.h"
#include "Z80/Z80.h"

namespace snaptest {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

constexpr const char* FreeRom = "/usr/share/spectrum-roms/opense.rom";
const fs::path SharedRom128 = fs::path(MOXTEL_SHARED_DIR) / "roms" / "128.rom";

// The registers a snapshot keeps; R as the byte the formats store.
struct TRegisters {
    uint32_t AF, BC, DE, HL, IX, IY, PC, SP, AltAF, AltBC, AltDE, AltHL;
    uint32_t I, R, IM, IFF1, IFF2;
    bool operator==(const TRegisters&) const = default;
};

inline TRegisters Registers() {
    const TZ80State& z = Z80;
    return {z.AF, z.BC,    z.DE,    z.HL,    z.IX,    z.IY, z.PC,
            z.SP, z.AltAF, z.AltBC, z.AltDE, z.AltHL, z.I,  uint32_t((z.R & 0x7F) | (z.R7 & 0x80)),
            z.IM, z.IFF1,  z.IFF2};
}

inline void PrintTo(const TRegisters& r, std::ostream* os) {
    char text[200];
    std::snprintf(
        text, sizeof text,
        "AF=%04X BC=%04X DE=%04X HL=%04X IX=%04X IY=%04X PC=%04X SP=%04X AF'=%04X BC'=%04X DE'=%04X "
        "HL'=%04X I=%02X R=%02X IM=%u IFF1=%u IFF2=%u",
        r.AF, r.BC, r.DE, r.HL, r.IX, r.IY, r.PC, r.SP, r.AltAF, r.AltBC, r.AltDE, r.AltHL, r.I, r.R, r.IM,
        r.IFF1, r.IFF2);
    *os << text;
}

// Everything a load may change: model, registers, the eight RAM pages, latches and border.
struct TMachineImage {
    int Model;
    TSp* MachineObject;
    TRegisters Regs;
    Bytes Ram;
    uint8_t Port7FFD, PortFE, Border;
    bool operator==(const TMachineImage&) const = default;
};

inline TMachineImage MachineImage() {
    return {ModelIndex, Machine, Registers(), Bytes(&RamPages[0][0], &RamPages[8][0]),
            Port7FFD,   PortFE,  BorderColour};
}

inline void PrintTo(const TMachineImage& m, std::ostream* os) {
    *os << "model " << m.Model << ", ";
    PrintTo(m.Regs, os);
    *os << ", 7FFD " << int(m.Port7FFD) << ", border " << int(m.Border);
}

// Distinct registers: PC in RAM, SP with room below it.
inline void SetRegisters() {
    Z80.AF = 0x12A5;
    Z80.BC = 0x2345;
    Z80.DE = 0x3456;
    Z80.HL = 0x4567;
    Z80.IX = 0x5678;
    Z80.IY = 0x6789;
    Z80.PC = 0x9ABC;
    Z80.SP = 0xC002;
    Z80.AltAF = 0x789A;
    Z80.AltBC = 0x89AB;
    Z80.AltDE = 0x9ABC;
    Z80.AltHL = 0xABCD;
    Z80.I = 0x3F;
    Z80.R = 0x15;
    Z80.R7 = 0x80;
    Z80.IM = 2;
    Z80.IFF1 = Z80.IFF2 = 1;
}

// Every RAM page gets a pattern of its own, seed picking the pattern.
inline void FillRam(uint32_t seed) {
    for (int page = 0; page < 8; ++page)
        for (int i = 0; i < PageSize; ++i) {
            const uint32_t x = (uint32_t(page) * 0x9E3779B1u) ^ (uint32_t(i) * 2654435761u) ^ seed;
            RamPages[page][i] = uint8_t(x >> 13);
        }
}

inline Bytes ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

inline void WriteFile(const fs::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Little-endian builder for fixtures laid out by hand.
struct TLayout {
    Bytes B;
    TLayout& U8(unsigned v) { return B.push_back(uint8_t(v)), *this; }
    TLayout& U16(unsigned v) { return U8(v).U8(v >> 8); }
    TLayout& Add(const uint8_t* bytes, size_t count) {
        return B.insert(B.end(), bytes, bytes + count), *this;
    }
    TLayout& Page(int page) { return Add(RamPages[page], PageSize); }
};

// The 27-byte header with the registers of SetRegisters, F before A, and a given SP.
inline TLayout SnaHeader(unsigned sp, unsigned interrupts, unsigned mode, unsigned border) {
    TLayout f;
    f.U8(0x3F).U16(0xABCD).U16(0x9ABC).U16(0x89AB).U8(0x78).U8(0x9A); // I, HL', DE', BC', F', A'
    f.U16(0x4567).U16(0x3456).U16(0x2345).U16(0x6789).U16(0x5678);    // HL, DE, BC, IY, IX
    f.U8(interrupts).U8(0x95).U8(0x12).U8(0xA5).U16(sp).U8(mode).U8(border);
    return f;
}

// The 38-byte header with the registers of SetRegisters (F before A).
inline TLayout SpHeader(unsigned signature, unsigned length, unsigned start, unsigned status) {
    TLayout f;
    f.U16(signature).U16(length).U16(start);
    f.U16(0x2345).U16(0x3456).U16(0x4567).U8(0x12).U8(0xA5).U16(0x5678).U16(0x6789); // BC DE HL F A IX IY
    f.U16(0x89AB).U16(0x9ABC).U16(0xABCD).U8(0x78).U8(0x9A);                         // BC' DE' HL' F' A'
    f.U8(0x95).U8(0x3F).U16(0xC002).U16(0x9ABC).U16(0).U8(4).U8(0).U16(status); // R I SP PC - border - status
    return f;
}

// The file our writer of extension makes of the machine.
inline Bytes SaveAs(const char* extension) {
    const std::string name = std::string("machine.") + extension;
    std::unique_ptr<TSnapshot> writer = SnapshotWriter(name).WriteSnapshot(name);
    writer->Save();
    return writer->Written();
}

// Loads bytes as a file of extension.
inline void LoadFrom(const char* extension, const Bytes& bytes) {
    FindMedium(extension)->ReadSnapshot(TStream(bytes))->Load();
}

// Bytes of a simple pattern, seed picking it.
inline Bytes Pattern(size_t size, uint8_t seed) {
    Bytes b(size);
    for (size_t i = 0; i < size; ++i) b[i] = uint8_t(i * 7 + seed + (i >> 8));
    return b;
}

class SnapTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("moxtel-snaps-" + std::to_string(::getpid()));
        fs::create_directories(folder / "Roms");
        fs::copy_file(FreeRom, folder / "Roms" / "48.rom", fs::copy_options::overwrite_existing);
        std::error_code error;
        fs::copy_file(SharedRom128, folder / "Roms" / "128.rom", fs::copy_options::overwrite_existing, error);
        RomFolder = (folder / "Roms").string();
        OptBeta = 0;
        InitProcessor();
        ModelLoaded = 0;
        ASSERT_TRUE(SelectModel(Model48K));
    }
    void TearDown() override {
        delete Machine;
        Machine = nullptr;
        ModelLoaded = 0;
        TStates = 0;
        fs::remove_all(folder);
    }
    static bool Has128() { return fs::exists(SharedRom128); }
    // Selects model m afresh and resets it.
    void Start(int m) {
        ASSERT_TRUE(SelectModel(m));
        Machine->MachineReset();
    }
    fs::path File(const std::string& name) const { return folder / name; }
    fs::path folder;
};

#define REQUIRE_128()                                                                                        \
    if (!Has128()) GTEST_SKIP() << "no " << SharedRom128 << ": the 128K cases need it"

} // namespace snaptest
