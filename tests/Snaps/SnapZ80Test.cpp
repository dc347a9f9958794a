// Z80 snapshots: files of every version built byte by byte from the format's layout load and
// run; the version and hardware-mode decisions; the flags byte 255; the blocks our writer makes;
// round trips on the 48K and the 128K; previews; short files.
#include <optional>
#include <string>

#include "SnapMachineFixture.h"
#include "Snaps/SnapZ80.h"

namespace {

using namespace snapmachine;
using Bytes = std::vector<uint8_t>;

void Put16(Bytes& b, size_t at, uint32_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

// The packing written out independently of PackZ80: runs of 5 or more, and every ED, as
// ED ED n b; other bytes as they are.
Bytes PackForTest(const Bytes& data) {
    Bytes out;
    for (size_t i = 0; i < data.size();) {
        size_t run = 1;
        while (i + run < data.size() && run < 255 && data[i + run] == data[i]) ++run;
        if (run >= 5 || data[i] == 0xED) {
            out.insert(out.end(), {0xED, 0xED, static_cast<uint8_t>(run), data[i]});
            i += run;
        } else {
            out.push_back(data[i++]);
        }
    }
    return out;
}

constexpr uint8_t Marker = 0x5A; // at 0xC000
constexpr uint8_t Border = 2;
constexpr uint8_t Paged128 = 3; // the 128K files page RAM 3 in at 0xC000
constexpr uint8_t AYSelected = 7;

// At 0x8000: LD A,0xAA; LD (0x4000),A; LD HL,0xC000; LD A,(HL); LD (0x4001),A; JR $
const Bytes Program = {0x3E, 0xAA, 0x32, 0x00, 0x40, 0x21, 0x00, 0xC0, 0x7E, 0x32, 0x01, 0x40, 0x18, 0xFE};
constexpr uint32_t ProgramEnd = 0x800C;

Bytes ScreenPageImage() {
    Bytes page(PageSize, 0);
    for (size_t i = 0; i < ScreenBytes; ++i) page[i] = static_cast<uint8_t>(i / 8);
    return page;
}
Bytes ProgramPageImage() {
    Bytes page(PageSize, 0);
    std::copy(Program.begin(), Program.end(), page.begin());
    return page;
}
Bytes MarkerPageImage() {
    Bytes page(PageSize, 0x11);
    page[0] = Marker;
    return page;
}

// The main header: distinct values in every register; PC as given (0 for versions 2 and 3).
Bytes MainHeader(uint32_t pc, uint8_t flags) {
    Bytes h(30, 0);
    h[0] = 0x12; // A
    h[1] = 0x34; // F
    Put16(h, 2, 0x5678);
    Put16(h, 4, 0x9ABC);
    Put16(h, 6, pc);
    Put16(h, 8, 0x7FF0);
    h[10] = 0x3F;
    h[11] = 0x25 | 0x80; // bit 7 of the R byte is ignored
    h[12] = flags;
    Put16(h, 13, 0x1357);
    Put16(h, 15, 0x2468);
    Put16(h, 17, 0x3579);
    Put16(h, 19, 0x468A);
    h[21] = 0x56; // A'
    h[22] = 0x78; // F'
    Put16(h, 23, 0x5C3A);
    Put16(h, 25, 0xABCD);
    h[27] = 0; // IFF1: the program runs with interrupts off
    h[28] = 0;
    h[29] = 0x40 | 1; // IM 1; the other bits are ignored
    return h;
}

void ExpectHeaderRegisters(uint8_t flags) {
    EXPECT_EQ(Z80.AF, 0x3412u);
    EXPECT_EQ(Z80.BC, 0x5678u);
    EXPECT_EQ(Z80.HL, 0x9ABCu);
    EXPECT_EQ(Z80.SP, 0x7FF0u);
    EXPECT_EQ(Z80.I, 0x3F);
    EXPECT_EQ(VisibleR(), 0x25 | (flags & 1) << 7);
    EXPECT_EQ(Z80.DE, 0x1357u);
    EXPECT_EQ(Z80.AltBC, 0x2468u);
    EXPECT_EQ(Z80.AltDE, 0x3579u);
    EXPECT_EQ(Z80.AltHL, 0x468Au);
    EXPECT_EQ(Z80.AltAF, 0x7856u);
    EXPECT_EQ(Z80.IY, 0x5C3Au);
    EXPECT_EQ(Z80.IX, 0xABCDu);
    EXPECT_EQ(Z80.IFF1, 0);
    EXPECT_EQ(Z80.IM, 1);
}

enum class Storage { Packed, Unpacked0xFFFF, UnpackedLong };

void AppendBlock(Bytes& file, uint8_t page, const Bytes& data, Storage storage) {
    const Bytes packed = PackForTest(data);
    const size_t at = file.size();
    file.resize(at + 3);
    file[at + 2] = page;
    if (storage == Storage::Packed) {
        Put16(file, at, static_cast<uint32_t>(packed.size()));
        file.insert(file.end(), packed.begin(), packed.end());
    } else {
        Put16(file, at, storage == Storage::Unpacked0xFFFF ? 0xFFFF : 0x4000);
        file.insert(file.end(), data.begin(), data.end());
    }
}

struct FixtureCase {
    const char* name;
    int version;
    bool is128K;
    bool packed; // version 1: the image; later: the blocks
    const char* preview;
};

// The file of a case: version 1 with its 48 KB image, versions 2 and 3 with blocks (version 3
// adds a stored block, a block with a length above 0x3FFF, a ROM-less page 1 and a page 19).
Bytes BuildFile(const FixtureCase& c, uint8_t ayBase = 0x20) {
    const uint8_t flags = Border << 1 | 1;
    if (c.version == 1) {
        Bytes file = MainHeader(0x8000, flags | (c.packed ? 0x20 : 0));
        Bytes image = ScreenPageImage();
        for (const Bytes& third : {ProgramPageImage(), MarkerPageImage()})
            image.insert(image.end(), third.begin(), third.end());
        if (c.packed) {
            image = PackForTest(image);
            image.insert(image.end(), {0x00, 0xED, 0xED, 0x00});
        }
        file.insert(file.end(), image.begin(), image.end());
        return file;
    }
    const uint32_t length = c.version == 2 ? 23 : 54;
    Bytes file = MainHeader(0, flags);
    file.resize(32 + length, 0);
    Put16(file, 30, length);
    Put16(file, 32, 0x8000);
    file[34] = c.is128K ? (c.version == 2 ? 3 : 4) : 0;
    file[35] = c.is128K ? Paged128 : 0;
    file[38] = AYSelected;
    for (int r = 0; r < 16; ++r) file[39 + r] = static_cast<uint8_t>(ayBase + r);
    if (c.version == 3) Put16(file, 55, 1024);
    const Storage storage = c.packed ? Storage::Packed : Storage::Unpacked0xFFFF;
    if (c.is128K) {
        AppendBlock(file, 5, ProgramPageImage(), storage); // RAM 2
        AppendBlock(file, 3 + Paged128, MarkerPageImage(), c.version == 3 ? Storage::UnpackedLong : storage);
        AppendBlock(file, 8, ScreenPageImage(), storage); // RAM 5
    } else {
        AppendBlock(file, 4, ProgramPageImage(), storage);
        AppendBlock(file, 5, MarkerPageImage(), c.version == 3 ? Storage::UnpackedLong : storage);
        AppendBlock(file, 8, ScreenPageImage(), storage);
    }
    if (c.version == 3) {
        AppendBlock(file, 1, Bytes(PageSize, 0x77), Storage::Packed);
        AppendBlock(file, 19, Bytes(PageSize, 0x77), Storage::Packed);
    }
    return file;
}

class Z80Fixtures : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(Z80Fixtures, LoadAndRun) {
    const FixtureCase& c = GetParam();
    BuildModel(StandInRoms(), c.is128K ? Model48K : Model128K); // the other model to start from
    FillAllRam(99);
    const Bytes file = BuildFile(c);
    LoadFrom<TSnapZ80>(file);
    EXPECT_EQ(ModelIndex, c.is128K ? Model128K : Model48K);
    ExpectHeaderRegisters(Border << 1 | 1);
    EXPECT_EQ(Z80.PC, 0x8000u);
    EXPECT_EQ(BorderColour, Border);
    EXPECT_EQ(PortFE & 7, Border);
    const Bytes screen = ScreenPageImage(), code = ProgramPageImage(), marker = MarkerPageImage();
    const int markerPage = c.is128K ? Paged128 : 0;
    EXPECT_TRUE(std::equal(screen.begin(), screen.end(), RamPages[5]));
    EXPECT_TRUE(std::equal(code.begin(), code.end(), RamPages[2]));
    EXPECT_TRUE(std::equal(marker.begin(), marker.end(), RamPages[markerPage]));
    if (c.version > 1) {
        EXPECT_EQ(AYRegister, AYSelected);
        EXPECT_EQ(AYRegs[8], 0x28 & 0x1F);
    }
    EXPECT_EQ(Port7FFD, c.is128K ? Paged128 : 0);
    EXPECT_EQ(TStates, c.version == 3 ? 1024 : 0);
    for (int page : {1, 3, 4, 6, 7})
        if (page != markerPage) {
            EXPECT_NE(RamPages[page][0], 0x77) << "page " << page;
        }

    RunFrames(1);
    EXPECT_EQ(Z80.PC, ProgramEnd);
    EXPECT_EQ(RamPages[5][0], 0xAA);
    EXPECT_EQ(RamPages[5][1], Marker) << "0xC000 shows the wrong page";
}

TEST_P(Z80Fixtures, Preview) {
    const FixtureCase& c = GetParam();
    BuildModel(StandInRoms(), Model48K);
    PreviewScreen.fill(0);
    TSnapZ80 reader{TStream(BuildFile(c))};
    TPreviewBitmap bitmap{};
    std::string description;
    reader.Preview(bitmap, description);
    EXPECT_EQ(description, c.preview);
    const Bytes screen = ScreenPageImage();
    EXPECT_TRUE(std::equal(PreviewScreen.begin(), PreviewScreen.end(), screen.begin()));
    EXPECT_FALSE(reader.MachineTouched());
}

INSTANTIATE_TEST_SUITE_P(Versions, Z80Fixtures,
                         ::testing::Values(FixtureCase{"v1Unpacked", 1, false, false, "v<=1.45,48Kb"},
                                           FixtureCase{"v1Packed", 1, false, true, "v<=1.45,48Kb"},
                                           FixtureCase{"v2_48K", 2, false, true, "v==2.01,48Kb"},
                                           FixtureCase{"v2_128K", 2, true, true, "v==2.01,128Kb"},
                                           FixtureCase{"v2_128KStored", 2, true, false, "v==2.01,128Kb"},
                                           FixtureCase{"v3_48K", 3, false, true, "v>=3.0x,48Kb"},
                                           FixtureCase{"v3_128K", 3, true, true, "v>=3.0x,128Kb"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ModeCase {
    int version;
    uint8_t mode;
    bool is128K;
};

class HardwareModes : public ::testing::TestWithParam<ModeCase> {};

// Version 3 counts 48K modes up to 3, version 2 up to 2; every other machine loads as 128K.
TEST_P(HardwareModes, ChooseTheModel) {
    const ModeCase& m = GetParam();
    Bytes file = BuildFile({"", m.version, m.is128K, true, ""});
    file[34] = m.mode;
    BuildModel(StandInRoms(), Model16K);
    LoadFrom<TSnapZ80>(file);
    EXPECT_EQ(ModelIndex, m.is128K ? Model128K : Model48K);
    TSnapZ80 reader{TStream(file)};
    TPreviewBitmap bitmap{};
    std::string description;
    reader.Preview(bitmap, description);
    EXPECT_EQ(description.substr(description.find(',') + 1), m.is128K ? "128Kb" : "48Kb");
}

INSTANTIATE_TEST_SUITE_P(Modes, HardwareModes,
                         ::testing::Values(ModeCase{2, 0, false}, ModeCase{2, 2, false}, ModeCase{2, 3, true},
                                           ModeCase{2, 4, true}, ModeCase{3, 0, false}, ModeCase{3, 3, false},
                                           ModeCase{3, 4, true}, ModeCase{3, 7, true}, ModeCase{3, 9, true},
                                           ModeCase{3, 12, true}, ModeCase{3, 13, true}),
                         [](const auto& info) {
                             return "Version" + std::to_string(info.param.version) + "Mode" +
                                    std::to_string(info.param.mode);
                         });

// 255 reads as 1: bit 7 of R set, border 0, the image not packed (so ED ED stays as it is).
TEST(Z80Flags, Byte255ReadsAsOne) {
    Bytes file = MainHeader(0x8000, 0xFF);
    Bytes image(3 * PageSize, 0);
    const Bytes looksPacked = {0xED, 0xED, 0x05, 0xAA};
    std::copy(looksPacked.begin(), looksPacked.end(), image.begin());
    file.insert(file.end(), image.begin(), image.end());
    BuildModel(StandInRoms(), Model48K);
    LoadFrom<TSnapZ80>(file);
    EXPECT_EQ(VisibleR(), 0x25 | 0x80);
    EXPECT_EQ(BorderColour, 0);
    EXPECT_TRUE(std::equal(looksPacked.begin(), looksPacked.end(), RamPages[5]));
    EXPECT_EQ(RamPages[5][4], 0);
}

// Walks the blocks our writer made: page numbers, lengths, and the unpacked data of each.
struct TBlock {
    uint8_t page;
    uint32_t length;
    Bytes data;
};
std::vector<TBlock> Blocks(const Bytes& file) {
    std::vector<TBlock> blocks;
    for (size_t at = 55; at + 3 <= file.size();) {
        TBlock b{file[at + 2], static_cast<uint32_t>(file[at] | file[at + 1] << 8), {}};
        const size_t size = b.length == 0xFFFF ? PageSize : b.length;
        b.data.assign(file.begin() + at + 3, file.begin() + at + 3 + size);
        blocks.push_back(b);
        at += 3 + size;
    }
    return blocks;
}

struct SavedCase {
    int model;
    std::vector<uint8_t> pages;
    uint8_t mode;
};

class Z80Writer : public ::testing::TestWithParam<SavedCase> {};

TEST_P(Z80Writer, WritesVersion2WithItsPages) {
    BuildModel(StandInRoms(), GetParam().model);
    FillAllRam(5);
    for (size_t i = 0; i < PageSize; ++i) RamPages[5][i] = static_cast<uint8_t>(i % 251); // no runs
    Z80.PC = 0x1234;
    const Bytes file = SaveAs<TSnapZ80>();
    ASSERT_GE(file.size(), 55u);
    EXPECT_EQ(file[6] | file[7] << 8, 0) << "PC 0 announces version 2";
    EXPECT_EQ(file[30] | file[31] << 8, 23);
    EXPECT_EQ(file[32] | file[33] << 8, 0x1234);
    EXPECT_EQ(file[34], GetParam().mode);
    std::vector<uint8_t> pages;
    for (const TBlock& b : Blocks(file)) {
        pages.push_back(b.page);
        if (b.page == 8) {
            EXPECT_EQ(b.length, 0xFFFFu) << "a page without runs is stored as it is";
            EXPECT_TRUE(std::equal(b.data.begin(), b.data.end(), RamPages[5]));
        }
    }
    EXPECT_EQ(pages, GetParam().pages);
}

INSTANTIATE_TEST_SUITE_P(Models, Z80Writer,
                         ::testing::Values(SavedCase{Model48K, {8, 4, 5}, 0},
                                           SavedCase{Model128K, {3, 4, 5, 6, 7, 8, 9, 10}, 3}),
                         [](const auto& info) { return "Model" + std::to_string(info.param.model); });

TEST(Z80Writer, RefusesModelsTheFormatCannotHold) {
    BuildModel(StandInRoms(), Model16K);
    EXPECT_THROW(SaveAs<TSnapZ80>(), TFormatError);
}

struct RoundTripCase {
    const char* name;
    int model;
    std::optional<uint8_t> port7FFD;
};

class Z80RoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// Everything the format holds comes back; the machine is scrambled in between.
TEST_P(Z80RoundTrip, EverythingComesBack) {
    const RoundTripCase& c = GetParam();
    BuildModel(StandInRoms(), c.model);
    FillAllRam(11);
    ScrambleRegisters(3);
    Machine->OutPort(0xFE, 5);
    if (c.port7FFD) Machine->OutPort(0x7FFD, *c.port7FFD);
    SetAY(9, 0x41);
    const TMachineState saved = TMachineState::Now();
    const Bytes file = SaveAs<TSnapZ80>();

    BuildModel(StandInRoms(), c.model == Model48K ? Model128K : Model48K);
    FillAllRam(12);
    ScrambleRegisters(4);
    SetAY(2, 0x13);
    LoadFrom<TSnapZ80>(file);
    ExpectSameMachine(saved, TMachineState::Now());
}

INSTANTIATE_TEST_SUITE_P(Models, Z80RoundTrip,
                         ::testing::Values(RoundTripCase{"Spectrum48K", Model48K, std::nullopt},
                                           RoundTripCase{"Spectrum128K", Model128K, 0x1B},
                                           RoundTripCase{"Spectrum128KLocked", Model128K, 0x3E}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ShortCase {
    FixtureCase file;
    size_t length;
    bool refused; // refused with the machine untouched; otherwise loaded as far as it goes
};

class Z80ShortFiles : public ::testing::TestWithParam<ShortCase> {};

TEST_P(Z80ShortFiles, RefusedOrLoadedAsFarAsTheyGo) {
    Bytes file = BuildFile(GetParam().file);
    file.resize(std::min(file.size(), GetParam().length));
    BuildModel(StandInRoms(), Model48K);
    TSnapZ80 reader{TStream(file)};
    if (GetParam().refused) {
        EXPECT_THROW(reader.Load(), TFormatError);
        EXPECT_FALSE(reader.MachineTouched());
    } else {
        EXPECT_NO_THROW(reader.Load());
    }
}

constexpr FixtureCase V1Packed{"", 1, false, true, ""};
constexpr FixtureCase V3Packed{"", 3, true, true, ""};

// A file cut inside its headers, its version-1 image or a memory block holds no snapshot: it is
// refused before the machine is touched. A version-3 file may end right after its header or
// with a byte or two too few for another block.
INSTANTIATE_TEST_SUITE_P(Cuts, Z80ShortFiles,
                         ::testing::Values(ShortCase{V1Packed, 0, true}, ShortCase{V1Packed, 29, true},
                                           ShortCase{V1Packed, 30, true}, ShortCase{V1Packed, 33, true},
                                           ShortCase{V1Packed, 500, true},
                                           ShortCase{V1Packed, 1 << 20, false}, ShortCase{V3Packed, 20, true},
                                           ShortCase{V3Packed, 54, true}, ShortCase{V3Packed, 55, true},
                                           ShortCase{V3Packed, 86, false}, ShortCase{V3Packed, 88, false},
                                           ShortCase{V3Packed, 100, true}, ShortCase{V3Packed, 20000, true},
                                           ShortCase{V3Packed, 1 << 20, false}),
                         [](const auto& info) {
                             return "Version" + std::to_string(info.param.file.version) + "CutTo" +
                                    std::to_string(info.param.length);
                         });

// Pages whose packing is longer than the page itself: ED ED 00 packs to ED ED 02 ED 00.
Bytes EdPairsPage() {
    Bytes page(PageSize);
    for (size_t i = 0; i < page.size(); ++i) page[i] = i % 3 == 2 ? 0x00 : 0xED;
    return page;
}
Bytes PatternPage() {
    Bytes page(PageSize);
    for (size_t i = 0; i < page.size(); ++i) page[i] = static_cast<uint8_t>(i * 7 / 5);
    return page;
}

// The packed block of a page longer than 16 KB, then a block after it.
void AppendLongBlockAndPattern(Bytes& file, bool is128K) {
    const Bytes packed = PackForTest(EdPairsPage());
    EXPECT_GT(packed.size(), PageSize);
    EXPECT_LT(packed.size(), 0xFFFFu);
    AppendBlock(file, 4, EdPairsPage(), Storage::Packed);
    AppendBlock(file, is128K ? 7 : 5, PatternPage(), Storage::Packed);
}

class Z80LongPackedPage : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(Z80LongPackedPage, LoadsEveryPageExactly) {
    const FixtureCase& c = GetParam();
    Bytes file = BuildFile(c);
    AppendLongBlockAndPattern(file, c.is128K);
    BuildModel(StandInRoms(), Model48K);
    FillAllRam(7);
    LoadFrom<TSnapZ80>(file);
    const Bytes ed = EdPairsPage(), pattern = PatternPage(), screen = ScreenPageImage();
    EXPECT_TRUE(std::equal(ed.begin(), ed.end(), RamPages[c.is128K ? 1 : 2]));
    EXPECT_TRUE(std::equal(pattern.begin(), pattern.end(), RamPages[c.is128K ? 4 : 0]));
    EXPECT_TRUE(std::equal(screen.begin(), screen.end(), RamPages[5]));
}

INSTANTIATE_TEST_SUITE_P(Versions, Z80LongPackedPage,
                         ::testing::Values(FixtureCase{"v2_48K", 2, false, true, ""},
                                           FixtureCase{"v2_128K", 2, true, true, ""},
                                           FixtureCase{"v3_48K", 3, false, true, ""},
                                           FixtureCase{"v3_128K", 3, true, true, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadBlockCase {
    const char* name;
    int trim;      // bytes taken off the end of the packed data (negative: bytes added)
    uint8_t added; // the byte added
};

class Z80BadPackedBlock : public ::testing::TestWithParam<BadBlockCase> {};

// Packed data that makes less than a page, or more (a run past its end, bytes left over), is
// refused whole, before anything of the machine changes.
TEST_P(Z80BadPackedBlock, IsRefusedWithTheMachineUntouched) {
    const BadBlockCase& c = GetParam();
    for (int version : {2, 3}) {
        SCOPED_TRACE("version " + std::to_string(version));
        Bytes file = BuildFile({"", version, true, true, ""});
        Bytes packed = PackForTest(EdPairsPage());
        if (c.trim >= 0)
            packed.resize(packed.size() - static_cast<size_t>(c.trim));
        else
            packed.insert(packed.end(), static_cast<size_t>(-c.trim), c.added);
        const size_t at = file.size();
        file.resize(at + 3);
        Put16(file, at, static_cast<uint32_t>(packed.size()));
        file[at + 2] = 4;
        file.insert(file.end(), packed.begin(), packed.end());
        BuildModel(StandInRoms(), Model48K);
        TSnapZ80 reader{TStream(file)};
        EXPECT_THROW(reader.Load(), TFormatError);
        EXPECT_FALSE(reader.MachineTouched());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Z80BadPackedBlock,
                         ::testing::Values(BadBlockCase{"OneRunShort", 4, 0},
                                           BadBlockCase{"OneByteShort", 1, 0},
                                           BadBlockCase{"ByteLeftOver", -1, 0x33},
                                           BadBlockCase{"RunPastThePage", -4, 0xED}),
                         [](const auto& info) { return std::string(info.param.name); });

// A length of exactly 16384 whose bytes do not unpack to a page is the page as it is.
TEST(Z80Blocks, LengthOfAPageThatDoesNotUnpackIsRaw) {
    Bytes file = BuildFile({"", 3, false, true, ""});
    Bytes raw = PatternPage();
    const Bytes looksPacked = {0xED, 0xED, 0x05, 0xAA};
    std::copy(looksPacked.begin(), looksPacked.end(), raw.begin());
    const size_t at = file.size();
    file.resize(at + 3);
    Put16(file, at, PageSize);
    file[at + 2] = 4;
    file.insert(file.end(), raw.begin(), raw.end());
    BuildModel(StandInRoms(), Model48K);
    LoadFrom<TSnapZ80>(file);
    EXPECT_TRUE(std::equal(raw.begin(), raw.end(), RamPages[2]));
}

// A version-1 image cut short: refused, and RAM stays as it was.
TEST(Z80ShortFiles, AVersion1ImageCutShortLeavesRamAsItWas) {
    Bytes file = BuildFile({"", 1, false, false, ""});
    file.resize(30 + 100);
    BuildModel(StandInRoms(), Model48K);
    FillAllRam(1);
    const Bytes before(RamPages[5], RamPages[5] + PageSize);
    TSnapZ80 reader{TStream(file)};
    EXPECT_THROW(reader.Load(), TFormatError);
    EXPECT_FALSE(reader.MachineTouched());
    EXPECT_TRUE(std::equal(before.begin(), before.end(), RamPages[5]));
}

// Versions 2 and 3 have additional headers of 23, 54 or 55 bytes; any other length is no Z80 file.
TEST(Z80Headers, OtherAdditionalHeaderLengthsAreRefused) {
    for (const uint8_t length : {0, 22, 24, 40, 53, 56, 255}) {
        Bytes file = BuildFile({"", 3, false, true, ""});
        file[30] = length;
        BuildModel(StandInRoms(), Model48K);
        TSnapZ80 reader{TStream(file)};
        EXPECT_THROW(reader.Load(), TFormatError) << int(length);
        EXPECT_FALSE(reader.MachineTouched()) << int(length);
    }
}

TEST(Z80Preview, FailsWithoutAScreenPage) {
    Bytes file = BuildFile({"", 2, false, true, ""});
    file.resize(55);
    AppendBlock(file, 4, ProgramPageImage(), Storage::Packed);
    TSnapZ80 reader{TStream(file)};
    TPreviewBitmap bitmap{};
    std::string description;
    EXPECT_THROW(reader.Preview(bitmap, description), TFormatError);
}

struct BasicCase {
    const char* name;
    int model;
    int bootFrames;
    const char* keys; // the program, then RUN
};

class Z80BasicProgram : public ::testing::TestWithParam<BasicCase> {};

// 10 FOR i=0 TO 500: PRINT AT 0,0;i: NEXT i, saved while it runs and loaded into a machine
// just started: it reaches the same screen as the machine it was saved from.
TEST_P(Z80BasicProgram, ReachesTheSameScreenAfterReload) {
    const BasicCase& c = GetParam();
    if (!SharedRomsHold(c.model)) GTEST_SKIP() << "no " << Models[c.model].RomFile << " in " << SharedRoms;
    BuildModel(SharedRoms, c.model);
    RunFrames(c.bootFrames);
    Type(c.keys);
    RunFrames(60);
    const Bytes atSave(ScreenPage, ScreenPage + ScreenBytes);
    const Bytes file = SaveAs<TSnapZ80>();
    RunFrames(900);
    const Bytes original(ScreenPage, ScreenPage + ScreenBytes);
    EXPECT_NE(original, atSave) << "the program was not running";

    BuildModel(SharedRoms, c.model);
    RunFrames(20);
    LoadFrom<TSnapZ80>(file);
    EXPECT_EQ(Bytes(ScreenPage, ScreenPage + ScreenBytes), atSave);
    RunFrames(900);
    EXPECT_EQ(Bytes(ScreenPage, ScreenPage + ScreenBytes), original);
}

INSTANTIATE_TEST_SUITE_P(
    Models, Z80BasicProgram,
    ::testing::Values(BasicCase{"Spectrum48K", Model48K, 100, "10FI^L0^F500^ZP^I0^N0^OI^ZNI\rR\r"},
                      BasicCase{"Spectrum128K", Model128K, 150,
                                "~6\r|10 FOR I^L0 TO 500^Z PRINT AT 0^N0^OI^Z NEXT I\r|RUN\r"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
