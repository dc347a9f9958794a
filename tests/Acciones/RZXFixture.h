// RZX tests: the keyboard-driven program of asm/rzxkeys.asm on a machine of stand-in ROMs, the
// keys typed per frame, an independent reader of RZX files (zlib called directly, no code of
// ours) and a builder of hand-made files for the refusals and bounds.
#pragma once

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../Snaps/SnapMachineFixture.h"
#include "Acciones/RZXCommands.h"
#include "Medios/Abrir.h"
#include "Snaps/SnapZ80.h"

namespace rzxtest {

using namespace snapmachine;

constexpr uint32_t ProgramStart = 0x8001;
// The interrupt routine's counter: the program ends with frame, ticks and cursor (2 bytes).
inline uint32_t TicksAddress = 0;

// Model m with rzxkeys running: I = 0x7F, IM 2, interrupts on, at the start of a frame.
inline void StartProgram(int m) {
    BuildModel(StandInRoms(), m);
    std::ifstream file(MOXTEL_ASM_DIR "/rzxkeys.bin", std::ios::binary);
    const std::vector<char> code{std::istreambuf_iterator<char>(file), {}};
    ASSERT_FALSE(code.empty()) << "rzxkeys.bin not assembled";
    for (size_t i = 0; i < code.size(); ++i) PlainWrite(0x7FFF + uint32_t(i), static_cast<uint8_t>(code[i]));
    TicksAddress = 0x7FFF + uint32_t(code.size()) - 3;
    Z80.PC = ProgramStart;
    Z80.SP = 0xFFF0;
    Z80.I = 0x7F;
    Z80.IM = 2;
    Z80.IFF1 = Z80.IFF2 = 1;
    TStates = 0;
}

// Keys held in frame f: a changing chord over the rows, none every fourth frame.
inline void KeysAt(int f) {
    std::fill(std::begin(KeyMatrix), std::end(KeyMatrix), uint8_t{0xFF});
    if (f % 4 == 3) return;
    KeyMatrix[f % 8] = static_cast<uint8_t>(~(1 << (f / 8 % 5)));
    KeyMatrix[(f + 3) % 8] &= static_cast<uint8_t>(~(1 << (f % 5)));
}

// Runs count frames, typing as KeysAt says (or nothing), as the emulation thread runs them.
inline void RunTyped(int count, bool typing) {
    for (int f = 0; f < count; ++f) {
        if (typing)
            KeysAt(f);
        else
            std::fill(std::begin(KeyMatrix), std::end(KeyMatrix), uint8_t{0xFF});
        FrameRunner();
        EndOfFrame();
    }
}

inline std::vector<uint8_t> ReadAll(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// A whole zlib stream; empty when it is not one.
inline std::vector<uint8_t> InflateAll(const uint8_t* data, size_t size) {
    std::vector<uint8_t> out;
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return out;
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = static_cast<uInt>(size);
    int status = Z_OK;
    while (status == Z_OK) {
        uint8_t chunk[4096];
        z.next_out = chunk;
        z.avail_out = sizeof chunk;
        status = inflate(&z, Z_NO_FLUSH);
        out.insert(out.end(), chunk, chunk + (sizeof chunk - z.avail_out));
    }
    inflateEnd(&z);
    if (status != Z_STREAM_END) out.clear();
    return out;
}

inline uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= uint32_t(b.at(at + i)) << (8 * i);
    return v;
}

struct TWalkedFrame {
    uint32_t Fetches;
    std::vector<uint8_t> Ins;
};

// What an independent reader finds in a file our recorder wrote.
struct TWalkedFile {
    std::string Creator;
    std::vector<uint8_t> Snapshot; // inflated
    std::string SnapshotExtension; // the block's 4 bytes
    uint32_t SnapshotLength = 0;   // as the block says
    uint32_t InputBlockLength = 0, InputBlockRest = 0, FrameCount = 0, StartTStates = 0;
    std::vector<TWalkedFrame> Frames;
};

inline TWalkedFile Walk(const std::vector<uint8_t>& b) {
    TWalkedFile w;
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RZX!");
    size_t p = 10;
    while (p + 5 <= b.size()) {
        const uint8_t id = b[p];
        const uint32_t length = Le(b, p + 1, 4);
        if (id == 0x10) w.Creator.assign(b.begin() + p + 5, b.begin() + p + 25);
        if (id == 0x30) {
            EXPECT_EQ(Le(b, p + 5, 4), 2u) << "zlib, not external";
            w.SnapshotExtension.assign(b.begin() + p + 9, b.begin() + p + 13);
            w.SnapshotLength = Le(b, p + 13, 4);
            w.Snapshot = InflateAll(b.data() + p + 17, length - 17);
        }
        if (id == 0x80) {
            w.InputBlockLength = length;
            w.InputBlockRest = static_cast<uint32_t>(b.size() - p);
            w.FrameCount = Le(b, p + 5, 4);
            w.StartTStates = Le(b, p + 10, 4);
            EXPECT_EQ(Le(b, p + 14, 4), 2u) << "frames compressed";
            const std::vector<uint8_t> frames = InflateAll(b.data() + p + 18, b.size() - p - 18);
            for (size_t q = 0; q + 4 <= frames.size();) {
                TWalkedFrame f{Le(frames, q, 2), {}};
                const uint32_t n = Le(frames, q + 2, 2);
                f.Ins.assign(frames.begin() + q + 4, frames.begin() + q + 4 + n);
                w.Frames.push_back(std::move(f));
                q += 4 + n;
            }
        }
        if (length < 5) break;
        p += length;
    }
    return w;
}

// A hand-made file: the signature, then blocks as given.
struct TRzxBuilder {
    std::vector<uint8_t> Bytes{'R', 'Z', 'X', '!', 0, 12, 0, 0, 0, 0};

    void Long(std::vector<uint8_t>& to, uint32_t v) {
        for (int i = 0; i < 4; ++i) to.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    // A block whose length field says `length` (default: the true length).
    TRzxBuilder& Block(uint8_t id, const std::vector<uint8_t>& data, int64_t length = -1) {
        Bytes.push_back(id);
        Long(Bytes, static_cast<uint32_t>(length < 0 ? int64_t(data.size()) + 5 : length));
        Bytes.insert(Bytes.end(), data.begin(), data.end());
        return *this;
    }
    TRzxBuilder& Snapshot(uint32_t flags, const char* ext, uint32_t length,
                          const std::vector<uint8_t>& data) {
        std::vector<uint8_t> d;
        Long(d, flags);
        for (int i = 0; i < 4; ++i) d.push_back(static_cast<uint8_t>(ext[i]));
        Long(d, length);
        d.insert(d.end(), data.begin(), data.end());
        return Block(0x30, d);
    }
    TRzxBuilder& External() { return Snapshot(1, "Z80\0", 0, {}); }
    // An input block; frames stored as given (flags 0) unless flags says otherwise.
    TRzxBuilder& Input(uint32_t frames, const std::vector<uint8_t>& data, uint32_t flags = 0) {
        std::vector<uint8_t> d;
        Long(d, frames);
        d.push_back(0);
        Long(d, 0);
        Long(d, flags);
        d.insert(d.end(), data.begin(), data.end());
        return Block(0x80, d);
    }
    void Save(const fs::path& path) const {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(Bytes.data()), static_cast<std::streamsize>(Bytes.size()));
    }
};

// A frame record: fetch count, IN count and the values.
inline std::vector<uint8_t> FrameRecord(uint16_t fetches, const std::vector<uint8_t>& ins) {
    std::vector<uint8_t> r{static_cast<uint8_t>(fetches), static_cast<uint8_t>(fetches >> 8),
                           static_cast<uint8_t>(ins.size()), static_cast<uint8_t>(ins.size() >> 8)};
    r.insert(r.end(), ins.begin(), ins.end());
    return r;
}

inline std::vector<uint8_t> RepeatRecord(uint16_t fetches) {
    return {static_cast<uint8_t>(fetches), static_cast<uint8_t>(fetches >> 8), 0xFF, 0xFF};
}

// A file in a temporary folder of the test program's own, removed when the program ends.
inline fs::path TempFile(const std::string& name) {
    static const fs::path folder = [] {
        const fs::path f = fs::temp_directory_path() / ("moxtel-rzx-" + std::to_string(::getpid()));
        fs::create_directories(f);
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(fs::temp_directory_path() / ("moxtel-rzx-" + std::to_string(::getpid())), ignored);
        });
        return f;
    }();
    return folder / name;
}

class RZXFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Messages.clear();
        Host.PostEmulatorMessage = [](int code) { Messages.push_back(code); };
    }
    void TearDown() override {
        StopRZX();
        Host = {};
    }
    // Records count typed frames into file, plays them back, and expects the machine the
    // recording left, with no fetch count overrun.
    static void ExpectSamePlayback(const fs::path& file, int count) {
        ASSERT_TRUE(StartRecording(file.string()).Ok());
        RunTyped(count, true);
        const TMachineState recorded = TMachineState::Now();
        StopRZX();
        ASSERT_TRUE(StartPlayback(file.string()).Ok());
        RunTyped(count, false);
        EXPECT_TRUE(Messages.empty());
        ExpectSameMachine(recorded, TMachineState::Now());
    }
    static inline std::vector<int> Messages;
};

} // namespace rzxtest
