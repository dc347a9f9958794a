// Disk images made in the test: DSK files in either form from a description of their tracks, a
// controller stand-in that only carries drives, and a check that a drive holds what a
// description says.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "Discos/ArchivoDSK.h"
#include "ULA/FDC.h"

using Bytes = std::vector<uint8_t>;

struct TestSector {
    uint8_t C, H, R, N;
    Bytes Data;          // what the file holds for it
    uint16_t Stated = 0; // EXTENDED: the length field (0: 128 << N)
    uint8_t ST1 = 0, ST2 = 0;
};

struct TestTrack {
    std::vector<TestSector> Sectors;
    uint8_t SizeCode = 2;     // standard form: the slot of every sector is 128 << SizeCode
    bool Unformatted = false; // EXTENDED: size entry 0 and no block in the file
};

// Bytes 0..n-1 of a recognisable pattern for sector r.
inline Bytes Pattern(uint8_t r, int32_t n) {
    Bytes b(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) b[static_cast<size_t>(i)] = uint8_t(r * 31 + i * 7);
    return b;
}

// tracks holds the blocks in file order: track 0 side 0, track 0 side 1, track 1 side 0...
inline Bytes DskImage(bool extended, uint8_t trackCount, uint8_t sides,
                      const std::vector<TestTrack>& tracks) {
    Bytes file(256, 0);
    const char* signature =
        extended ? "EXTENDED CPC DSK File\r\nDisk-Info\r\n" : "MV - CPCEMU Disk-File\r\nDisk-Info\r\n";
    std::memcpy(file.data(), signature, 34);
    file[0x30] = trackCount;
    file[0x31] = sides;
    for (size_t e = 0; e < tracks.size(); ++e) {
        const TestTrack& t = tracks[e];
        size_t bytes = 0;
        for (const TestSector& s : t.Sectors) bytes += s.Data.size();
        if (extended && e < 204) file[0x34 + e] = t.Unformatted ? 0 : uint8_t((bytes + 255) / 256 + 1);
        if (t.Unformatted) continue;
        Bytes block(256, 0);
        std::memcpy(block.data(), "Track-Info\r\n", 12);
        block[0x14] = t.SizeCode;
        block[0x15] = uint8_t(t.Sectors.size());
        for (size_t i = 0; i < t.Sectors.size() && i < 29; ++i) {
            const TestSector& s = t.Sectors[i];
            const uint8_t id[8] = {
                s.C, s.H, s.R, s.N, s.ST1, s.ST2, uint8_t(s.Stated), uint8_t(s.Stated >> 8)};
            std::memcpy(&block[0x18 + 8 * i], id, 8);
        }
        file.insert(file.end(), block.begin(), block.end());
        for (const TestSector& s : t.Sectors) {
            Bytes data = s.Data;
            if (!extended) data.resize(std::max<size_t>(data.size(), size_t(128) << t.SizeCode));
            file.insert(file.end(), data.begin(), data.end());
        }
    }
    return file;
}

// A track of `count` sectors R = first.. of size code n, full data, C and H given.
inline TestTrack Track(uint8_t c, uint8_t h, uint8_t first, int count, uint8_t n) {
    TestTrack t;
    t.SizeCode = n;
    for (int i = 0; i < count; ++i) {
        const uint8_t r = uint8_t(first + i);
        t.Sectors.push_back({c, h, r, n, Pattern(r, 128 << n)});
    }
    return t;
}

// The drives alone, for the file formats and the disk commands.
class DrivesOnly : public TFDC {
public:
    DrivesOnly() { Reset(); }
    void Reset() override {}
    void WriteRegister(int, uint8_t) override {}
    uint8_t ReadRegister(int) override { return 0xFF; }
};

inline TStream StreamOf(const Bytes& b) { return TStream(b); }

// Every sector of a side list against the description (IDs, status, length, data).
inline void ExpectSector(const TSector& got, const TestSector& want, int32_t length) {
    EXPECT_EQ(got.C, want.C);
    EXPECT_EQ(got.H, want.H);
    EXPECT_EQ(got.R, want.R);
    EXPECT_EQ(got.N, want.N);
    EXPECT_EQ(got.ST1, want.ST1);
    EXPECT_EQ(got.ST2, want.ST2);
    ASSERT_EQ(got.Length(), length);
    const size_t compared = std::min(want.Data.size(), size_t(length));
    EXPECT_TRUE(std::equal(want.Data.begin(), want.Data.begin() + std::ptrdiff_t(compared), got.Data.begin()))
        << "data of sector " << int(want.R);
}
