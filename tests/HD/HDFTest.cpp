// New HDF images: the header and identity bytes, the sectors, the geometry limits, and the
// layouts an opened image is refused or bounded by.
#include <sys/stat.h>

#include "HDFixture.h"

namespace {

TEST_F(HDImage, NewImageHeaderAndIdentityBytes) {
    ASSERT_EQ(CreateHardDiskImage(path, {40, 4, 32}, true), "");
    // A half image stores 256 bytes per sector: 128 + 40 × 4 × 32 × 256 = 1,310,848 bytes.
    const std::vector<uint8_t> f = FileBytes();
    ASSERT_EQ(f.size(), 128u + 40 * 4 * 32 * 256);
    const std::vector<uint8_t> header(f.begin(), f.begin() + 11);
    // Byte 8 is 0x01 here, and 0 for the full-sector image in the next test. Bytes 9 and 10 hold
    // the data offset, 128, low byte first.
    EXPECT_EQ(header, (std::vector<uint8_t>{'R', 'S', '-', 'I', 'D', 'E', 0x1A, 0x10, 0x01, 128, 0}));
    std::vector<uint8_t> identity(106, 0);
    identity[0] = 0x4A, identity[1] = 0x04;
    // Cylinders, heads and sectors sit at identity bytes 2, 6 and 12, which are file bytes 24, 28
    // and 34, the bytes the OpenRefused cases poke.
    identity[2] = 40;
    identity[6] = 4;
    identity[9] = 32;
    identity[11] = 2;
    identity[12] = 32;
    const std::string model = "aTivordnH ra diDcs"; // "Tavirond Hard Disc", pairs exchanged
    // The 18 model bytes start at identity byte 78, file offset 100.
    std::copy(model.begin(), model.begin() + 18, identity.begin() + 78);
    EXPECT_EQ(std::vector<uint8_t>(f.begin() + 11, f.begin() + 22), std::vector<uint8_t>(11, 0));
    EXPECT_EQ(std::vector<uint8_t>(f.begin() + 22, f.begin() + 128), identity);
    EXPECT_TRUE(std::all_of(f.begin() + 128, f.end(), [](uint8_t b) { return b == 0; }));
    // Creation leaves no temporary file beside the image.
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(HDImage, FullSectorImageAndItsGeometryReadBack) {
    Create({300, 16, 63}, false);
    // Full sectors hold 512 bytes: 128 + 300 × 16 × 63 × 512 bytes. Capacity counts sectors,
    // 302,400 here.
    EXPECT_EQ(fs::file_size(path), 128u + 300 * 16 * 63 * 512);
    EXPECT_FALSE(disk->Layout().Half);
    EXPECT_EQ(disk->Layout().DataOffset, 128u);
    EXPECT_EQ(disk->Layout().Geometry, (THDGeometry{300, 16, 63}));
    EXPECT_EQ(disk->Capacity(), 300u * 16 * 63);
    EXPECT_EQ(FileBytes()[8], 0);
}

// 40 × 4 × 32 = 5120 sectors, and 5120 × 256 bytes divided by 1,048,576 equals 1.25.
TEST_F(HDImage, CapacityTextValue) { EXPECT_DOUBLE_EQ(CapacityMb({40, 4, 32}), 1.25); }

struct TGeometryCase {
    const char* Name;
    THDGeometry Geometry;
};

class RefusedGeometry : public HDImage, public ::testing::WithParamInterface<TGeometryCase> {};

TEST_P(RefusedGeometry, WritesNothing) {
    // Refusal comes back as a non-empty message, and no file is made at path.
    EXPECT_NE(CreateHardDiskImage(path, GetParam().Geometry, true), "");
    EXPECT_FALSE(fs::exists(path));
}

// Each case lies just outside one limit. 16 heads and 63 sectors are accepted by the full-sector
// test above.
INSTANTIATE_TEST_SUITE_P(Limits, RefusedGeometry,
                         ::testing::Values(TGeometryCase{"NoCylinders", {0, 1, 1}},
                                           TGeometryCase{"TooManyCylinders", {16385, 1, 1}},
                                           TGeometryCase{"NoHeads", {1, 0, 1}},
                                           TGeometryCase{"SeventeenHeads", {1, 17, 1}},
                                           TGeometryCase{"NoSectors", {1, 1, 0}},
                                           TGeometryCase{"SixtyFourSectors", {1, 1, 64}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(HDImage, CreatingOverAnImageReplacesIt) {
    Create({1, 1, 1}, true);
    // Closing the first disk before creating again means its open file is gone.
    disk.reset();
    Create({2, 1, 1}, false);
    // The size follows the second geometry: 128 + 2 × 512 = 1152 bytes.
    EXPECT_EQ(fs::file_size(path), 128u + 2 * 512);
}

TEST_F(HDImage, UnwritableFolderLeavesNoFile) {
    // Root ignores the folder's permissions, so the check would prove nothing.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_NE(CreateHardDiskImage(path, {1, 1, 1}, true), "");
    // Write permission comes back before the check and before TearDown, which has to remove the
    // folder.
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_FALSE(fs::exists(path));
}

// What goes wrong with a file, and the open result it gives.
struct TOpenCase {
    const char* Name;
    // Damages the freshly created image at path in one way.
    void (*Spoil)(const std::string& path);
    THDOpenResult Result;
};

void Truncate(const std::string& path, uintmax_t size) { fs::resize_file(path, size); }
// Opening with both in and out keeps the rest of the file, whereas out alone would truncate it.
void Poke(const std::string& path, size_t offset, uint8_t value) {
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(static_cast<std::streamoff>(offset));
    file.put(static_cast<char>(value));
}

class OpenRefused : public HDImage, public ::testing::WithParamInterface<TOpenCase> {};

TEST_P(OpenRefused, GivesItsReason) {
    // A half image of 2 × 2 × 2 sectors: 128 + 8 × 256 = 2176 bytes.
    ASSERT_EQ(CreateHardDiskImage(path, {2, 2, 2}, true), "");
    GetParam().Spoil(path);
    // The image is opened only after the damage, and OpenResult gives the reason it was refused.
    EXPECT_EQ(THD(path).OpenResult(), GetParam().Result);
}

// With byte 10 at 0xFF the data offset becomes 0xFF80 = 65,408, far past the 2176-byte file. 100
// bytes is shorter than the 128-byte header. A folder at path gives Missing, the same as no file
// at all.
INSTANTIATE_TEST_SUITE_P(
    Files, OpenRefused,
    ::testing::Values(
        TOpenCase{"Missing", [](const std::string& p) { fs::remove(p); }, THDOpenResult::Missing},
        TOpenCase{"WrongSignature", [](const std::string& p) { Poke(p, 3, 'X'); }, THDOpenResult::NotHDF},
        TOpenCase{"ShorterThanItsHeader", [](const std::string& p) { Truncate(p, 100); },
                  THDOpenResult::NotHDF},
        TOpenCase{"Empty", [](const std::string& p) { Truncate(p, 0); }, THDOpenResult::NotHDF},
        TOpenCase{"NoCylinders", [](const std::string& p) { Poke(p, 24, 0); }, THDOpenResult::BadLayout},
        TOpenCase{"NoHeads", [](const std::string& p) { Poke(p, 28, 0); }, THDOpenResult::BadLayout},
        TOpenCase{"NoSectors", [](const std::string& p) { Poke(p, 34, 0); }, THDOpenResult::BadLayout},
        TOpenCase{"DataOffsetBeyondTheFile", [](const std::string& p) { Poke(p, 10, 0xFF); },
                  THDOpenResult::BadLayout},
        TOpenCase{"AFolder",
                  [](const std::string& p) {
                      fs::remove(p);
                      fs::create_directory(p);
                  },
                  THDOpenResult::Missing}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(HDImage, ReadOnlyFileIsNotAttached) {
    if (::geteuid() == 0) GTEST_SKIP() << "root opens read-only files for writing";
    ASSERT_EQ(CreateHardDiskImage(path, {1, 1, 1}, true), "");
    // The file is left readable only by its owner, so it cannot be written and the result is
    // NotWritable.
    fs::permissions(path, fs::perms::owner_read);
    EXPECT_EQ(THD(path).OpenResult(), THDOpenResult::NotWritable);
}

// A file cut short serves the whole sectors it still holds.
TEST_F(HDImage, TruncatedImageServesWhatItHolds) {
    ASSERT_EQ(CreateHardDiskImage(path, {2, 2, 4}, true), "");
    // 16 half sectors are cut to 128 + 5 × 256 + 100 bytes. That leaves five whole sectors and 100
    // bytes of a sixth, and the partial sector is not counted.
    Truncate(path, 128 + 5 * 256 + 100);
    Open();
    EXPECT_EQ(disk->Capacity(), 5u);
}

} // namespace
