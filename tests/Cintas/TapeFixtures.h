// Tape images built by the tests themselves, and a port-read driver that records EAR edges.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "AY/Sound.h"
#include "Cintas/Deck.h"
#include "Cintas/Tap.h"
#include "Medios/Abrir.h"
#include "ULA/MachineState.h"
#include "ULA/Memory.h"
#include "Zipi/Deflate.h"

using Bytes = std::vector<uint8_t>;
// Runs of equal pulse lengths: (length, count).
using TRuns = std::vector<std::pair<int32_t, int>>;

// Little-endian builder.
struct TImage {
    Bytes B;
    TImage& U8(unsigned v) { return B.push_back(uint8_t(v)), *this; }
    TImage& U16(unsigned v) { return U8(v).U8(v >> 8); }
    TImage& U24(unsigned v) { return U16(v).U8(v >> 16); }
    TImage& U32(unsigned v) { return U16(v).U16(v >> 16); }
    TImage& Add(const Bytes& bytes) { return B.insert(B.end(), bytes.begin(), bytes.end()), *this; }
    TImage& Text(const std::string& s) { return Add(Bytes(s.begin(), s.end())); }
};

// A block as the ROM saves it: flag, payload, checksum.
inline Bytes RomBlock(uint8_t flag, const Bytes& payload) {
    Bytes block{flag};
    uint8_t check = flag;
    for (uint8_t b : payload) block.push_back(b), check ^= b;
    block.push_back(check);
    return block;
}

// A ROM header block: type, 10-character name, data length and two parameters.
inline Bytes RomHeader(uint8_t type, const std::string& name, unsigned length, unsigned param1,
                       unsigned param2) {
    TImage h;
    h.U8(type).Text((name + std::string(10, ' ')).substr(0, 10)).U16(length).U16(param1).U16(param2);
    return RomBlock(0, h.B);
}

inline Bytes Tap(const std::vector<Bytes>& blocks) {
    TImage t;
    for (const Bytes& b : blocks) t.U16(unsigned(b.size())).Add(b);
    return t.B;
}

inline Bytes Tzx(const std::vector<Bytes>& blocks) {
    TImage t;
    t.Text("ZXTape!").U8(0x1A).U8(1).U8(20);
    for (const Bytes& b : blocks) t.Add(b);
    return t.B;
}

// TZX blocks.
inline Bytes Standard(unsigned pauseMs, const Bytes& data) {
    return TImage().U8(0x10).U16(pauseMs).U16(unsigned(data.size())).Add(data).B;
}
inline Bytes Turbo(unsigned pilot, unsigned sync1, unsigned sync2, unsigned zero, unsigned one,
                   unsigned pilotPulses, unsigned usedBits, unsigned pauseMs, const Bytes& data) {
    return TImage()
        .U8(0x11)
        .U16(pilot)
        .U16(sync1)
        .U16(sync2)
        .U16(zero)
        .U16(one)
        .U16(pilotPulses)
        .U8(usedBits)
        .U16(pauseMs)
        .U24(unsigned(data.size()))
        .Add(data)
        .B;
}
inline Bytes Tone(unsigned length, unsigned count) { return TImage().U8(0x12).U16(length).U16(count).B; }
inline Bytes Pulses(const std::vector<unsigned>& lengths) {
    TImage t;
    t.U8(0x13).U8(unsigned(lengths.size()));
    for (unsigned l : lengths) t.U16(l);
    return t.B;
}
inline Bytes PureData(unsigned zero, unsigned one, unsigned usedBits, unsigned pauseMs, const Bytes& data) {
    return TImage()
        .U8(0x14)
        .U16(zero)
        .U16(one)
        .U8(usedBits)
        .U16(pauseMs)
        .U24(unsigned(data.size()))
        .Add(data)
        .B;
}
inline Bytes Direct(unsigned perSample, unsigned pauseMs, unsigned usedBits, const Bytes& data) {
    return TImage().U8(0x15).U16(perSample).U16(pauseMs).U8(usedBits).U24(unsigned(data.size())).Add(data).B;
}
inline Bytes PauseBlock(unsigned ms) { return TImage().U8(0x20).U16(ms).B; }
inline Bytes GroupStart(const std::string& name) {
    return TImage().U8(0x21).U8(unsigned(name.size())).Text(name).B;
}
inline Bytes GroupEnd() { return {0x22}; }
inline Bytes Jump(int offset) { return TImage().U8(0x23).U16(unsigned(offset)).B; }
inline Bytes LoopStart(unsigned repetitions) { return TImage().U8(0x24).U16(repetitions).B; }
inline Bytes LoopEnd() { return {0x25}; }
inline Bytes Call(const std::vector<int>& offsets) {
    TImage t;
    t.U8(0x26).U16(unsigned(offsets.size()));
    for (int o : offsets) t.U16(unsigned(o));
    return t.B;
}
inline Bytes Return() { return {0x27}; }

// A standard block's signal (pilot, syncs, two pulses a bit) as pulse lengths.
inline std::vector<uint32_t> StandardPulses(const Bytes& data) {
    using namespace TapTiming;
    std::vector<uint32_t> pulses(size_t(PilotPulses(int32_t(data.size()))), Pilot);
    pulses.push_back(Sync1), pulses.push_back(Sync2);
    for (uint8_t byte : data)
        for (int bit = 7; bit >= 0; --bit) pulses.insert(pulses.end(), 2, (byte >> bit) & 1 ? Bit1 : Bit0);
    return pulses;
}

// A standard block rewritten as a 0x19 block: a pilot symbol, a sync symbol of two pulses, and
// the data as symbols of one bit, each two pulses.
inline Bytes Generalized(unsigned pauseMs, const Bytes& data) {
    using namespace TapTiming;
    TImage body;
    body.U16(pauseMs).U32(2).U8(2).U8(2).U32(unsigned(8 * data.size())).U8(2).U8(2);
    body.U8(0).U16(Pilot).U16(0).U8(0).U16(Sync1).U16(Sync2);
    body.U8(0).U16(unsigned(PilotPulses(int32_t(data.size())))).U8(1).U16(1);
    body.U8(0).U16(Bit0).U16(Bit0).U8(0).U16(Bit1).U16(Bit1).Add(data);
    return TImage().U8(0x19).U32(unsigned(body.B.size())).Add(body.B).B;
}

// Pulse counts in CSW encoding: a byte each, or 0 and a 32-bit count.
inline Bytes CswCounts(const std::vector<uint32_t>& counts) {
    TImage c;
    for (uint32_t count : counts) {
        if (count > 0 && count < 256)
            c.U8(count);
        else
            c.U8(0).U32(count);
    }
    return c.B;
}

// A 0x18 block of the given counts, RLE or (compression 2) Z-RLE.
inline Bytes CswRecording(unsigned pauseMs, unsigned rate, const std::vector<uint32_t>& counts,
                          unsigned compression = 1) {
    Bytes stream = CswCounts(counts);
    if (compression == 2) stream = DeflateBest(stream.data(), stream.size());
    TImage body;
    body.U16(pauseMs).U24(rate).U8(compression).U32(unsigned(counts.size())).Add(stream);
    return TImage().U8(0x18).U32(unsigned(body.B.size())).Add(body.B).B;
}

// A standard block rewritten as a 0x18 block: its pulses at 3,500,000 samples a second, then, as
// a recording holds it, a millisecond of the level after the block (a recording ends at the level
// of its last pulse, so the edge that ends the last bit is the start of that one).
constexpr uint32_t CswLevelAfter = 3500;
inline Bytes CswOfStandard(unsigned pauseMs, const Bytes& data, unsigned compression = 1) {
    std::vector<uint32_t> pulses = StandardPulses(data);
    pulses.push_back(CswLevelAfter);
    return CswRecording(pauseMs, 3500000, pulses, compression);
}

// PZX: a header of the given title, then blocks of a tag and a size.
inline Bytes PzxBlock(const char* tag, const Bytes& body) {
    return TImage().Text(tag).U32(unsigned(body.size())).Add(body).B;
}
inline Bytes Pzx(const std::vector<Bytes>& blocks, const std::string& title = "") {
    TImage t;
    t.Add(PzxBlock("PZXT", TImage().U8(1).U8(0).Text(title).B));
    for (const Bytes& b : blocks) t.Add(b);
    return t.B;
}
inline Bytes PzxData(bool high, unsigned tail, const std::vector<unsigned>& zero,
                     const std::vector<unsigned>& one, uint32_t bits, const Bytes& data) {
    TImage d;
    d.U32(bits | (high ? 0x80000000u : 0)).U16(tail).U8(unsigned(zero.size())).U8(unsigned(one.size()));
    for (unsigned p : zero) d.U16(p);
    for (unsigned p : one) d.U16(p);
    return PzxBlock("DATA", d.Add(data).B);
}
// A ROM block as PZX files store it: the pilot (8063 or 3223 pulses from the low level, so the
// first sync pulse is high), the syncs, the bits from the high level with a tail, a second's
// pause.
inline std::vector<Bytes> PzxOfRomBlock(const Bytes& data) {
    using namespace TapTiming;
    const unsigned pilot = !data.empty() && data[0] < 0x80 ? 8063 : 3223;
    return {PzxBlock("PULS", TImage().U16(0x8000 + pilot).U16(Pilot).U16(Sync1).U16(Sync2).B),
            PzxData(true, 945, {Bit0, Bit0}, {Bit1, Bit1}, uint32_t(8 * data.size()), data),
            PzxBlock("PAUS", TImage().U32(3500000).B)};
}
// The blocks of a TAP image (flag to checksum); a length past the end takes what is there.
inline std::vector<Bytes> TapBlocks(const Bytes& tap) {
    std::vector<Bytes> blocks;
    for (size_t at = 0; at + 2 <= tap.size();) {
        const size_t length = std::min<size_t>(tap[at] | tap[at + 1] << 8, tap.size() - at - 2);
        blocks.emplace_back(tap.begin() + long(at) + 2, tap.begin() + long(at + 2 + length));
        at += 2 + length;
    }
    return blocks;
}
// A TAP image rewritten as PZX, block by block.
inline Bytes PzxOfTap(const Bytes& tap) {
    std::vector<Bytes> blocks;
    for (const Bytes& data : TapBlocks(tap))
        for (Bytes& b : PzxOfRomBlock(data)) blocks.push_back(std::move(b));
    return Pzx(blocks);
}
// A TAP image rewritten as TZX with every block as a 0x19 (or a Z-RLE 0x18) block and a second's
// pause.
inline Bytes TzxOfTap(const Bytes& tap, bool csw) {
    std::vector<Bytes> blocks;
    for (const Bytes& data : TapBlocks(tap))
        blocks.push_back(csw ? CswOfStandard(1000, data, 2) : Generalized(1000, data));
    return Tzx(blocks);
}

// The tone markers flow tests look for: a 0x12 block of two pulses of the given length.
inline Bytes Marker(unsigned length) { return Tone(length, 2); }
// The stop at the end of the tape sets EAR low, which can hide the last edge: tests end their
// images with this pulse so that the markers before it all show.
constexpr int32_t TailLength = 60000;
inline Bytes Tail() { return Tone(TailLength, 1); }

// The ROM's byte loader waiting in its edge routine, called from `caller` (LD-START's call by
// default; a custom loader calls from its own code).
constexpr uint32_t RomEdgeSample = 0x05F3, RomLoaderCall = 0x056F;
inline void AtRomEdge(uint32_t caller = RomLoaderCall) {
    Z80.PC = RomEdgeSample;
    Z80.SP = 0xFF00;
    PlainWrite(Z80.SP, caller & 0xFF), PlainWrite(Z80.SP + 1, caller >> 8);
}

// Names parameterised cases by their Name field.
struct CaseName {
    template <class Info>
    std::string operator()(const Info& info) const {
        return info.param.Name;
    }
};

// Every test starts from the deck's defaults with a plain machine state.
class TapeTest : public ::testing::Test {
protected:
    void SetUp() override {
        OptFastLoad = OptAutoPlay = OptAutoRewind = true;
        CurrentTape.reset();
        EarMask = 0xBF;
        SoundOn = 1;
        TapeClock = 0;
        RamKB = 48;
        Z80 = {};
        Z80.PC = 0x8000; // code with no EAR test in it: RAM of zeros
        for (auto& page : RamPages) std::fill(std::begin(page), std::end(page), 0);
    }
    void TearDown() override {
        CurrentTape.reset();
        SoundOn = 1;
    }

    TCinta& Insert(const Bytes& image, const std::string& name) {
        CurrentTape = MakeTape(name, TStream(image));
        return *CurrentTape;
    }
    TCinta& InsertTap(const Bytes& image) { return Insert(image, "t.tap"); }
    TCinta& InsertTzx(const Bytes& image) { return Insert(image, "t.tzx"); }

    // Reads the port every step T-states from the present TapeClock until the tape stops or
    // `limit` T-states have passed; returns the clock of every EAR change.
    std::vector<int32_t> Edges(int64_t limit, int32_t step = 1) {
        std::vector<int32_t> edges;
        const int64_t end = int64_t(TapeClock) + limit;
        while (CurrentTape->Playing && TapeClock < end) {
            TapeClock += step;
            const uint8_t before = EarMask;
            TapePortRead();
            if (EarMask != before) edges.push_back(TapeClock);
        }
        return edges;
    }

    // The pulse lengths between successive edges, the first measured from Play.
    static std::vector<int32_t> Intervals(const std::vector<int32_t>& edges, int32_t from = 0) {
        std::vector<int32_t> out;
        for (int32_t t : edges) out.push_back(t - from), from = t;
        return out;
    }

    // The runs heard until the tape stops, without the tail.
    TRuns Played(int64_t limit) {
        TRuns runs = Runs(Intervals(Edges(limit)));
        if (!runs.empty() && runs.back().first == TailLength) runs.pop_back();
        return runs;
    }

    static TRuns Runs(const std::vector<int32_t>& intervals) {
        TRuns runs;
        for (int32_t i : intervals) {
            if (!runs.empty() && runs.back().first == i)
                ++runs.back().second;
            else
                runs.push_back({i, 1});
        }
        return runs;
    }
};

// Reads the bytes a standard-format signal carries: after the pilot and the two syncs, pairs
// of equal pulses of `zero` or `one` T-states, most significant bit first.
inline Bytes DecodeBits(const std::vector<int32_t>& pulses, size_t first, int32_t zero, int32_t one,
                        size_t bits) {
    Bytes out;
    for (size_t i = 0; i < bits && first + 2 * i + 1 < pulses.size(); ++i) {
        const int32_t a = pulses[first + 2 * i], b = pulses[first + 2 * i + 1];
        EXPECT_EQ(a, b) << "bit " << i;
        EXPECT_TRUE(a == zero || a == one) << "bit " << i << " pulse " << a;
        if (i % 8 == 0) out.push_back(0);
        if (a == one) out.back() |= uint8_t(0x80 >> (i % 8));
    }
    return out;
}
