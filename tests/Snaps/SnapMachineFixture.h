// Machines for the Z80 and FSU snapshot tests: a Roms folder of stand-in images for tests that
// never run a ROM, the shared ROMs for those that do, frames run as the emulation thread runs
// them, typing, and the machine state the formats hold, captured for comparison.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AY/AY.h"
#include "AY/Sound.h"
#include "Comun_S_C/Host.h"
#include "Snaps/Snapshot.h"
#include "ULA/Input.h"
#include "ULA/Machine.h"
#include "ULA/Models.h"
#include "ULA/Options.h"
#include "ULA/Screen.h"
#include "Z80/Z80.h"

namespace snapmachine {

namespace fs = std::filesystem;

inline const fs::path SharedRoms = fs::path(MOXTEL_SHARED_DIR) / "roms";

// Whether the shared folder holds every ROM file model m reads.
inline bool SharedRomsHold(int m) {
    if (!fs::exists(SharedRoms / Models[m].RomFile)) return false;
    return Models[m].Floppy != TFloppyFit::BetaAlways || m == ModelScorpion ||
           fs::exists(SharedRoms / "Trdos.rom");
}

// A folder where every model's ROM file is a 64 KB stand-in whose bank b is filled with 0xB0 + b,
// so a bank can be recognised.
inline const fs::path& StandInRoms() {
    static const fs::path folder = [] {
        const fs::path f = fs::temp_directory_path() / ("moxtel-snap-roms-" + std::to_string(::getpid()));
        fs::create_directories(f);
        std::vector<char> image(4 * PageSize);
        for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<char>(0xB0 + i / PageSize);
        for (const TModel& model : Models)
            std::ofstream(f / model.RomFile, std::ios::binary).write(image.data(), PageSize * 4);
        std::ofstream(f / "Trdos.rom", std::ios::binary).write(image.data(), PageSize);
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(fs::temp_directory_path() / ("moxtel-snap-roms-" + std::to_string(::getpid())),
                           ignored);
        });
        return f;
    }();
    return folder;
}

// Builds model m afresh from the ROM files of folder.
inline void BuildModel(const fs::path& folder, int m) {
    static const bool started = (InitProcessor(), true);
    (void)started;
    RomFolder = folder.string();
    OptBeta = 0;
    OptAY48 = 0;
    SoundOn = 1;
    Host = {};
    ModelLoaded = 0; // read the files again even when m is built already
    ASSERT_TRUE(SelectModel(m)) << Models[m].Caption;
    std::fill(std::begin(KeyMatrix), std::end(KeyMatrix), uint8_t{0xFF});
}

inline void RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        FrameRunner();
        EndOfFrame();
    }
}

// Types keys, one character a key, each held 5 frames and released 5; "^x" is x with SYMBOL
// SHIFT, "~x" x with CAPS SHIFT, '\r' ENTER; '|' waits 50 frames.
inline void Type(const std::string& keys) {
    static constexpr const char* rows[8] = {"~ZXCV", "ASDFG", "QWERT",  "12345",
                                            "09876", "POIUY", "\rLKJH", " ^MNB"};
    auto press = [](char key) {
        for (int row = 0; row < 8; ++row)
            for (int bit = 0; bit < 5; ++bit)
                if (rows[row][bit] == key) KeyMatrix[row] &= static_cast<uint8_t>(~(1 << bit));
    };
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == '|') {
            RunFrames(50);
            continue;
        }
        if ((keys[i] == '^' || keys[i] == '~') && i + 1 < keys.size()) press(keys[i++]);
        press(keys[i]);
        RunFrames(5);
        std::fill(std::begin(KeyMatrix), std::end(KeyMatrix), uint8_t{0xFF});
        RunFrames(5);
    }
}

template <typename Format>
std::vector<uint8_t> SaveAs() {
    Format writer(std::string("unused"));
    writer.Save();
    return writer.Written();
}

template <typename Format>
void LoadFrom(const std::vector<uint8_t>& bytes) {
    Format reader{TStream(bytes)};
    reader.Load();
}

// R as the processor shows it (LD A,R): bit 7 from R7.
inline uint8_t VisibleR() { return static_cast<uint8_t>((Z80.R & 0x7F) | (Z80.R7 & 0x80)); }

// What a snapshot holds of the machine.
struct TMachineState {
    TZ80State Regs;
    uint8_t R;
    std::vector<int> Pages;   // the RAM pages the model has
    std::vector<uint8_t> Ram; // their contents, in that order
    uint8_t Fe, Border, Latch7FFD, Latch1FFD, AYSelected;
    std::array<uint8_t, 16> AY;
    std::array<const uint8_t*, 4> Reads;
    const uint8_t* Screen;

    static TMachineState Now() {
        TMachineState s;
        s.Regs = Z80;
        s.R = VisibleR();
        if (RamKB == 16) {
            s.Pages = {5};
        } else if (RamKB == 48) {
            s.Pages = {5, 2, 0};
        } else {
            for (int page = 0; page < RamKB / 16; ++page) s.Pages.push_back(page);
        }
        for (int page : s.Pages) s.Ram.insert(s.Ram.end(), RamPages[page], RamPages[page] + PageSize);
        s.Fe = PortFE;
        s.Border = BorderColour;
        s.Latch7FFD = Port7FFD;
        s.Latch1FFD = Port1FFD;
        s.AYSelected = AYRegister;
        std::copy(AYRegs, AYRegs + 16, s.AY.begin());
        std::copy(ReadPages, ReadPages + 4, s.Reads.begin());
        s.Screen = ScreenPage;
        return s;
    }
};

// The registers every format holds.
inline void ExpectSameRegisters(const TMachineState& a, const TMachineState& b) {
    EXPECT_EQ(a.Regs.AF, b.Regs.AF);
    EXPECT_EQ(a.Regs.BC, b.Regs.BC);
    EXPECT_EQ(a.Regs.DE, b.Regs.DE);
    EXPECT_EQ(a.Regs.HL, b.Regs.HL);
    EXPECT_EQ(a.Regs.IX, b.Regs.IX);
    EXPECT_EQ(a.Regs.IY, b.Regs.IY);
    EXPECT_EQ(a.Regs.PC, b.Regs.PC);
    EXPECT_EQ(a.Regs.SP, b.Regs.SP);
    EXPECT_EQ(a.Regs.AltAF, b.Regs.AltAF);
    EXPECT_EQ(a.Regs.AltBC, b.Regs.AltBC);
    EXPECT_EQ(a.Regs.AltDE, b.Regs.AltDE);
    EXPECT_EQ(a.Regs.AltHL, b.Regs.AltHL);
    EXPECT_EQ(a.Regs.I, b.Regs.I);
    EXPECT_EQ(a.R, b.R);
    EXPECT_EQ(a.Regs.IM, b.Regs.IM);
    EXPECT_EQ(a.Regs.IFF1, b.Regs.IFF1);
    EXPECT_EQ(a.Regs.IFF2, b.Regs.IFF2);
}

// RAM, latches, border, AY and the mapping they select.
inline void ExpectSameMachine(const TMachineState& a, const TMachineState& b) {
    ExpectSameRegisters(a, b);
    ASSERT_EQ(a.Pages, b.Pages);
    for (size_t page = 0; page < a.Pages.size(); ++page)
        EXPECT_TRUE(std::equal(a.Ram.begin() + page * PageSize, a.Ram.begin() + (page + 1) * PageSize,
                               b.Ram.begin() + page * PageSize))
            << "RAM page " << a.Pages[page];
    EXPECT_EQ(a.Fe & 7, b.Fe & 7);
    EXPECT_EQ(a.Border, b.Border);
    EXPECT_EQ(a.Latch7FFD, b.Latch7FFD);
    EXPECT_EQ(a.Latch1FFD, b.Latch1FFD);
    EXPECT_EQ(a.AYSelected, b.AYSelected);
    // Without a chip the registers are nobody's state (whatever the model before left).
    if (AYPresent) {
        EXPECT_EQ(a.AY, b.AY);
    }
    EXPECT_EQ(a.Reads, b.Reads);
    EXPECT_EQ(a.Screen, b.Screen);
}

// Registers and machine set to values no reset gives.
inline void ScrambleRegisters(uint32_t seed) {
    uint32_t x = seed * 2654435761u + 12345;
    auto next = [&x] { return (x = x * 1103515245u + 12345u) >> 8 & 0xFFFF; };
    for (uint32_t* pair : {&Z80.AF, &Z80.BC, &Z80.DE, &Z80.HL, &Z80.IX, &Z80.IY, &Z80.PC, &Z80.SP, &Z80.AltAF,
                           &Z80.AltBC, &Z80.AltDE, &Z80.AltHL})
        *pair = next();
    Z80.I = static_cast<uint8_t>(next());
    Z80.R = static_cast<uint8_t>(next());
    Z80.R7 = static_cast<uint8_t>(next() & 0x80);
    Z80.IM = 2;
    Z80.IFF1 = 1;
    Z80.IFF2 = 1;
}

inline void FillAllRam(uint32_t seed) {
    uint32_t x = seed;
    for (auto& page : RamPages)
        for (uint8_t& b : page) b = static_cast<uint8_t>((x = x * 1103515245u + 12345u) >> 16);
}

inline void SetAY(uint8_t selected, uint8_t base) {
    for (uint8_t r = 0; r < 16; ++r) {
        AYSelect(r);
        AYWrite(static_cast<uint8_t>(base + 3 * r));
    }
    AYSelect(selected);
}

} // namespace snapmachine
