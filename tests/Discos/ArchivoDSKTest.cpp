// DSK images: both forms read into the drive as the file describes them, the EXTENDED writer
// keeps every sector, and nothing a file states can lead the reader outside it or make it hold
// without limit.
#include "Comun_S_C/Previo.h"
#include "DiskFixture.h"

namespace {

struct ReadCase {
    const char* Name;
    bool Extended;
    uint8_t Tracks, Sides;
    std::vector<TestTrack> File;
    std::vector<std::vector<int32_t>> Lengths; // per track and side in file order
};

// Builds an EXTENDED sector whose length field says `stated` while the file holds `bytes` of its
// pattern. C and H are 0, and ST1 and ST2 get fixed non-zero values, so ExpectSector can show that
// the status bytes are carried through.
TestSector Stated(uint8_t r, uint8_t n, uint16_t stated, int32_t bytes) {
    return {0, 0, r, n, Pattern(r, bytes), stated, 0x20, 0x40};
}

// DskImage writes a size entry of 0 for such a track and no block, yet the reader must still count
// it as a track, one with no sectors.
TestTrack Unformatted() {
    TestTrack t;
    t.Unformatted = true;
    return t;
}

// Each case's Lengths has one entry per entry of File, in the same order. An empty inner list
// means that track must be read with no sectors.
std::vector<ReadCase> ReadCases() {
    // Track(..., 9, 2) makes nine sectors of 128 << 2 = 512 bytes, so this is the expected length
    // for each of them.
    const std::vector<int32_t> nine(9, 512);
    // In the standard form every slot is 128 << 6 = 8192 bytes, but each sector holds only 6144.
    // DskImage pads each sector to 8192, so the reader must take 6144 bytes and skip the other
    // 2048 to reach sector 2.
    TestTrack codeSix;
    codeSix.SizeCode = 6;
    codeSix.Sectors = {{0, 0, 1, 6, Pattern(1, 6144)}, {0, 0, 2, 6, Pattern(2, 6144)}};
    // The stated length wins over N: 6144 for N=6, and 100 for N=2, shorter than its 512. A stated
    // 0 falls back to 128 << 1 = 256.
    TestTrack stated;
    stated.Sectors = {Stated(1, 6, 6144, 6144), Stated(2, 2, 100, 100), Stated(3, 1, 0, 256)};
    // In the two-sided case side 0 uses size code 0 (128 bytes) and side 1 size code 1 (256
    // bytes), so reading the sides swapped shows up as wrong lengths.
    return {
        {"StandardNineSectors",
         false,
         2,
         1,
         {Track(0, 0, 0xC1, 9, 2), Track(1, 0, 0xC1, 9, 2)},
         {nine, nine}},
        {"StandardSizeSixReads6144AndSkipsTheRestOfTheSlot", false, 1, 1, {codeSix}, {{6144, 6144}}},
        {"ExtendedStatedLengthsAndLengthZeroBySizeCode", true, 1, 1, {stated}, {{6144, 100, 256}}},
        {"ExtendedUnformattedTrackHasNoBlock",
         true,
         3,
         1,
         {Track(0, 0, 1, 9, 2), Unformatted(), Track(2, 0, 1, 9, 2)},
         {nine, {}, nine}},
        {"ExtendedTrackWithoutSectors", true, 2, 1, {TestTrack{}, Track(1, 0, 1, 9, 2)}, {{}, nine}},
        {"TwoSidesAlternateTrackByTrack",
         true,
         2,
         2,
         {Track(0, 0, 1, 4, 0), Track(0, 1, 1, 4, 1), Track(1, 0, 1, 4, 0), Track(1, 1, 1, 4, 1)},
         {{128, 128, 128, 128}, {256, 256, 256, 256}, {128, 128, 128, 128}, {256, 256, 256, 256}}},
    };
}

// The drive holds the file's tracks, side by side, as described.
void ExpectDisk(TUnidad& drive, const ReadCase& c) {
    ASSERT_TRUE(drive.Present);
    EXPECT_EQ(drive.Tracks, c.Tracks);
    EXPECT_EQ(drive.Sides, c.Sides);
    for (size_t e = 0; e < c.File.size(); ++e) {
        // Entries are in file order, so entry e is side e % Sides of cylinder e / Sides. With two
        // sides, entry 3 is cylinder 1, side 1. Track takes the side first.
        const int32_t side = int32_t(e % c.Sides), cylinder = int32_t(e / c.Sides);
        TPista* track = drive.Track(side, cylinder);
        ASSERT_NE(track, nullptr) << "track " << cylinder << " side " << side;
        // The count must match exactly, so an unformatted track or a track without sectors must
        // exist but hold 0 sectors.
        ASSERT_EQ(track->Count(), int32_t(c.Lengths[e].size()));
        for (int32_t i = 0; i < track->Count(); ++i)
            ExpectSector((*track)[i], c.File[e].Sectors[size_t(i)], c.Lengths[e][size_t(i)]);
    }
}

// drive is bound after fdc because members are initialised in declaration order.
class DskReading : public ::testing::TestWithParam<ReadCase> {
protected:
    DrivesOnly fdc;
    TUnidad& drive = fdc.DriveA();
};

// Saves the drive into memory. The writer produces the EXTENDED form, so a standard image comes
// back in the other form.
Bytes Saved(TUnidad& drive) {
    TOutStream out;
    TArchivoDSK(drive).Save(out);
    return out.Bytes();
}

} // namespace

// Loading with true must leave the drive protected. The round-trip test below loads with false.
TEST_P(DskReading, FillsTheDriveAsTheFileDescribes) {
    const ReadCase& c = GetParam();
    TArchivoDSK(drive).Load(StreamOf(DskImage(c.Extended, c.Tracks, c.Sides, c.File)), true);
    EXPECT_TRUE(drive.Protected);
    ExpectDisk(drive, c);
}

// The standard cases also go through the EXTENDED writer, so the same lengths must survive a
// change of form.
TEST_P(DskReading, SavingAndLoadingAgainKeepsEverySector) {
    const ReadCase& c = GetParam();
    TArchivoDSK(drive).Load(StreamOf(DskImage(c.Extended, c.Tracks, c.Sides, c.File)), false);
    DrivesOnly other;
    TArchivoDSK(other.DriveA()).Load(StreamOf(Saved(drive)), false);
    ExpectDisk(other.DriveA(), c);
}

INSTANTIATE_TEST_SUITE_P(Forms, DskReading, ::testing::ValuesIn(ReadCases()),
                         [](const auto& info) { return std::string(info.param.Name); });

// 256 bytes of disk header, then for each track a 256-byte block and its data at its exact length.
// For this image that is 256 + 640 + 4864 = 5760 bytes.
TEST(DskWriting, TheExtendedLayoutWithSizeCode2NoGapNoFillerAndNoRounding) {
    DrivesOnly fdc;
    TUnidad& drive = fdc.DriveA();
    TArchivoDSK(drive).Load(StreamOf(DskImage(false, 2, 1, {Track(0, 0, 1, 3, 0), Track(1, 0, 1, 9, 2)})),
                            false);
    const Bytes file = Saved(drive);
    ASSERT_EQ(file.size(), 256u + (256 + 3 * 128) + (256 + 9 * 512)) << "sector data exactly their length";
    EXPECT_EQ(std::string(file.begin(), file.begin() + 34), "EXTENDED CPC DSK File\r\nDisk-Info\r\n");
    // Bytes 0x22 to 0x2F hold the creator name, padded with spaces to 14 bytes.
    EXPECT_EQ(std::string(file.begin() + 0x22, file.begin() + 0x30), "Moxtel        ");
    EXPECT_EQ(file[0x30], 2);
    EXPECT_EQ(file[0x31], 1);
    // Size table entries count the track's data in 256-byte units, rounded up, plus one for the
    // block. Track 0 has 384 bytes: (639 & 0xFF00) / 256 + 1 = 3. Track 1 has 4608 bytes: 18 + 1 =
    // 19.
    EXPECT_EQ(file[0x34], ((384 + 255) & 0xFF00) / 256 + 1);
    EXPECT_EQ(file[0x35], 4608 / 256 + 1);
    // Only two tracks exist, so the third size entry stays 0.
    EXPECT_EQ(file[0x36], 0);
    // The second block starts after the disk header (256), the first block (256) and its 384 data
    // bytes, which is offset 896.
    const size_t second = 256 + 256 + 3 * 128;
    EXPECT_EQ(std::string(file.begin() + 256, file.begin() + 256 + 13), std::string("Track-Info\r\n\0", 13));
    EXPECT_EQ(file[second + 0x10], 1) << "track number";
    EXPECT_EQ(file[second + 0x14], 2) << "size code";
    EXPECT_EQ(file[second + 0x15], 9) << "sectors";
    EXPECT_EQ(file[second + 0x16], 0) << "gap";
    EXPECT_EQ(file[second + 0x17], 0) << "filler";
    // The first ID starts at 0x18 and its byte 6 is the stated length. A size-code-0 sector writes
    // 128 there.
    EXPECT_EQ(file[256 + 0x18 + 6], 128) << "length low byte";
}

// A block has room for DskSectorsPerBlock IDs, so a track of 256 sectors of 128 bytes comes back
// holding only that many.
TEST(DskWriting, ATrackOfMoreSectorsThanABlockDescribesKeepsTheFirst29) {
    DrivesOnly fdc;
    TUnidad& drive = fdc.DriveA();
    drive.NewDisk(false);
    TPista& track = drive.SideList[0].Add();
    for (int r = 0; r < 256; ++r) track.Add(0, 0, uint8_t(r), 0, 128);
    DrivesOnly other;
    TArchivoDSK(other.DriveA()).Load(StreamOf(Saved(drive)), false);
    ASSERT_NE(other.DriveA().Track(0, 0), nullptr);
    EXPECT_EQ(other.DriveA().Track(0, 0)->Count(), DskSectorsPerBlock);
}

// First replaces byte 0 of a valid EXTENDED image, the start of its signature. Sides replaces the
// side count at 0x31.
struct RefusedCase {
    const char* Name;
    uint8_t First, Sides;
};

class DskRefused : public ::testing::TestWithParam<RefusedCase> {};

// A refused header throws TFormatError, yet the drive ends up present, with no track 0.
TEST_P(DskRefused, LeavesAPresentDiskWithoutTracks) {
    DrivesOnly fdc;
    Bytes file = DskImage(true, 1, 1, {Track(0, 0, 1, 9, 2)});
    file[0] = GetParam().First;
    file[0x31] = GetParam().Sides;
    EXPECT_THROW(TArchivoDSK(fdc.DriveA()).Load(StreamOf(file), false), TFormatError);
    EXPECT_TRUE(fdc.DriveA().Present);
    EXPECT_EQ(fdc.DriveA().Track(0, 0), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Headers, DskRefused,
                         ::testing::Values(RefusedCase{"NeitherEnorM", 'X', 1},
                                           RefusedCase{"NoSides", 'E', 0}, RefusedCase{"ThreeSides", 'M', 3}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The header announces 40 tracks but the file holds 2. Cutting 1000 bytes removes the whole of
// track 1's last 512-byte sector and part of the one before it. Track 1 still has 9 sectors, and
// tracks 2 to 39 exist with none.
TEST(DskBounds, AShortFileIsReadAsFarAsItGoes) {
    DrivesOnly fdc;
    TUnidad& drive = fdc.DriveA();
    Bytes file = DskImage(true, 40, 1, {Track(0, 0, 1, 9, 2), Track(1, 0, 1, 9, 2)});
    file.resize(file.size() - 1000);
    TArchivoDSK(drive).Load(StreamOf(file), false);
    EXPECT_EQ(drive.SideList[0].Count(), 40) << "every announced track, the missing ones without sectors";
    EXPECT_EQ(drive.Track(0, 1)->Count(), 9);
    EXPECT_EQ(drive.Track(0, 1)->operator[](8).Data[0], 0) << "past the end: cleared";
    EXPECT_EQ(drive.Track(0, 2)->Count(), 0);
}

TEST(DskBounds, ASectorCountBeyondTheBlockIsCut) {
    DrivesOnly fdc;
    Bytes file = DskImage(true, 1, 1, {Track(0, 0, 1, 29, 0)});
    // The block claims 255 sectors but has room for only 29 IDs, so the count is cut to
    // DskSectorsPerBlock.
    file[256 + 0x15] = 255;
    TArchivoDSK(fdc.DriveA()).Load(StreamOf(file), false);
    EXPECT_EQ(fdc.DriveA().Track(0, 0)->Count(), DskSectorsPerBlock);
}

// Standard sectors of 32 KB in slots of 128 bytes: each costs the file 128 bytes and the reader
// 32 KB, so a 2 MB file would ask for about 480 MB.
TEST(DskBounds, ASmallFileCannotMakeTheReaderHoldWithoutLimit) {
    // 510 blocks (255 tracks × 2 sides) of 29 sectors each, every one claiming MaxSizeCode with
    // 128 bytes in the file. That gives 510 × (256 + 29 × 128) = 2,023,680 bytes.
    std::vector<TestTrack> tracks;
    for (int e = 0; e < 255 * 2; ++e) {
        TestTrack t;
        t.SizeCode = 0;
        for (int r = 0; r < 29; ++r) t.Sectors.push_back({0, 0, uint8_t(r), MaxSizeCode, Bytes(128)});
        tracks.push_back(t);
    }
    DrivesOnly fdc;
    // The reader must refuse the file with TFormatError rather than hold the data its sectors
    // claim.
    EXPECT_THROW(TArchivoDSK(fdc.DriveA()).Load(StreamOf(DskImage(false, 255, 2, tracks)), false),
                 TFormatError);
}
