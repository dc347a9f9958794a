// SZX snapshots: a file built byte by byte from the published layout (another creator, blocks in
// its own order, an unknown block) loads; every model comes back from our own files, with HALT,
// a pending EI, TR-DOS paging and a custom ROM; refusals leave the machine untouched; every cut
// of a file is refused or loads; previews.
#include <zlib.h>

#include <functional>

#include "SnapMachineFixture.h"
#include "Snaps/SnapFSU.h"
#include "Snaps/SnapSZX.h"

namespace {

using namespace snapmachine;
using Bytes = std::vector<uint8_t>;

void Put(Bytes& b, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

Bytes Compressed(const Bytes& data) {
    uLongf size = compressBound(data.size());
    Bytes out(size);
    EXPECT_EQ(compress(out.data(), &size, data.data(), data.size()), Z_OK);
    out.resize(size);
    return out;
}

// A file written from the layout, not by our writer.
struct TSzxBuilder {
    Bytes bytes;
    explicit TSzxBuilder(uint8_t machine, uint8_t major = 1)
        : bytes{'Z', 'X', 'S', 'T', major, 4, machine, 0} {}
    TSzxBuilder& Block(const char* id, const Bytes& data) {
        bytes.insert(bytes.end(), id, id + 4);
        Put(bytes, static_cast<uint32_t>(data.size()), 4);
        bytes.insert(bytes.end(), data.begin(), data.end());
        return *this;
    }
    TSzxBuilder& Ramp(uint8_t page, const Bytes& data, bool compressed) {
        Bytes block;
        Put(block, compressed ? 1 : 0, 2);
        block.push_back(page);
        const Bytes stored = compressed ? Compressed(data) : data;
        block.insert(block.end(), stored.begin(), stored.end());
        return Block("RAMP", block);
    }
};

// Z80R: AF=1234 (A 0x12), BC=5678, DE=9ABC, HL=DEF0, AF'=1357, BC'=2468, DE'=3579, HL'=468A,
// IX=ABCD, IY=5C3A, SP=7FF0, PC=8000, I=3F, R=A5, IFF 1/1, IM 2, T-state 1000.
Bytes RegistersBlock(uint8_t flags = 0) {
    Bytes r;
    for (uint32_t pair : {0x1234u, 0x5678u, 0x9ABCu, 0xDEF0u, 0x1357u, 0x2468u, 0x3579u, 0x468Au, 0xABCDu,
                          0x5C3Au, 0x7FF0u, 0x8000u})
        Put(r, pair, 2);
    for (uint8_t byte : {0x3F, 0xA5, 1, 1, 2}) r.push_back(byte);
    Put(r, 1000, 4);
    r.push_back(32);
    r.push_back(flags);
    Put(r, 0, 2);
    return r;
}

Bytes PagePattern(uint8_t seed) {
    Bytes page(PageSize);
    for (size_t i = 0; i < page.size(); ++i) page[i] = static_cast<uint8_t>(seed + i * 13 / 7);
    return page;
}

// A 128K file of another creator: its CRTR, the RAM before the registers, an unknown block, a
// stored page among compressed ones, a page the model lacks, the AY with register 15 selected
// past its range.
Bytes Foreign128K() {
    TSzxBuilder b(2);
    Bytes creator(32, 0);
    const std::string name = "Another emulator";
    std::copy(name.begin(), name.end(), creator.begin());
    Put(creator, 1, 2);
    Put(creator, 2, 2);
    b.Block("CRTR", creator);
    for (uint8_t page = 0; page < 8; ++page) b.Ramp(page, PagePattern(page), page != 3);
    b.Ramp(12, PagePattern(12), true);
    b.Block("XYZW", Bytes(40, 0xEE));
    b.Block("Z80R", RegistersBlock());
    b.Block("SPCR", {4, 0x1B, 0, 0x10 | 0x03, 0, 0, 0, 0});
    Bytes ay = {0, 0x1F};
    for (uint8_t r = 0; r < 16; ++r) ay.push_back(static_cast<uint8_t>(r + 1));
    b.Block("AY\0\0", ay);
    return b.bytes;
}

TEST(SzxForeignFile, Loads) {
    BuildModel(StandInRoms(), Model48K);
    FillAllRam(3);
    LoadFrom<TSnapSZX>(Foreign128K());
    EXPECT_EQ(ModelIndex, Model128K);
    EXPECT_EQ(Z80.AF, 0x3412u) << "A is the high byte of the file's AF";
    EXPECT_EQ(Z80.AltAF, 0x5713u);
    EXPECT_EQ(Z80.BC, 0x5678u);
    EXPECT_EQ(Z80.DE, 0x9ABCu);
    EXPECT_EQ(Z80.HL, 0xDEF0u);
    EXPECT_EQ(Z80.AltHL, 0x468Au);
    EXPECT_EQ(Z80.IX, 0xABCDu);
    EXPECT_EQ(Z80.IY, 0x5C3Au);
    EXPECT_EQ(Z80.SP, 0x7FF0u);
    EXPECT_EQ(Z80.PC, 0x8000u);
    EXPECT_EQ(Z80.I, 0x3F);
    EXPECT_EQ(VisibleR(), 0xA5);
    EXPECT_EQ(Z80.IM, 2);
    EXPECT_EQ(Z80.IFF1, 1);
    EXPECT_EQ(TStates, 1000);
    for (int page = 0; page < 8; ++page) {
        const Bytes expected = PagePattern(static_cast<uint8_t>(page));
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), RamPages[page])) << "page " << page;
    }
    EXPECT_EQ(BorderColour, 4);
    EXPECT_EQ(PortFE & 7, 4) << "the border field, not the low bits of the last 0xFE write";
    EXPECT_EQ(Port7FFD, 0x1B);
    EXPECT_EQ(ReadPages[3], RamPages[3]);
    EXPECT_EQ(AYRegister, 15) << "a selected register past 15 is masked";
    EXPECT_EQ(AYRegs[1], 2);
}

TEST(SzxForeignFile, MissingPagesAreClearedAndTheEIFlagHoldsOffTheInterrupt) {
    TSzxBuilder b(1);
    b.Block("Z80R", RegistersBlock(0x01));
    b.Ramp(5, PagePattern(5), true);
    BuildModel(StandInRoms(), Model48K);
    FillAllRam(8);
    LoadFrom<TSnapSZX>(b.bytes);
    EXPECT_TRUE(std::all_of(RamPages[2], RamPages[2] + PageSize, [](uint8_t v) { return v == 0; }));
    EXPECT_TRUE(std::all_of(RamPages[0], RamPages[0] + PageSize, [](uint8_t v) { return v == 0; }));
    EXPECT_EQ(Z80.EIPending, 1);
    EXPECT_EQ(Z80.IFF1, 1)
        << "EI has set the flip-flops; the flag holds the interrupt off for one instruction";
}

// A Z80R shorter than its fields reads the missing ones as 0.
TEST(SzxForeignFile, ShortRegistersBlock) {
    Bytes registers = RegistersBlock();
    registers.resize(0x18); // up to PC
    TSzxBuilder b(1);
    b.Block("Z80R", registers);
    BuildModel(StandInRoms(), Model48K);
    LoadFrom<TSnapSZX>(b.bytes);
    EXPECT_EQ(Z80.PC, 0x8000u);
    EXPECT_EQ(Z80.I, 0);
    EXPECT_EQ(Z80.IFF1, 0);
    EXPECT_EQ(TStates, 0);
}

struct RefusalCase {
    const char* name;
    std::function<Bytes()> file;
};

Bytes WithRamp(const Bytes& page, bool compressed) {
    TSzxBuilder b(1);
    b.Block("Z80R", RegistersBlock());
    b.Ramp(5, page, compressed);
    return b.bytes;
}

class SzxRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(SzxRefusals, LeaveTheMachineUntouched) {
    BuildModel(StandInRoms(), Model48K);
    TSnapSZX reader{TStream(GetParam().file())};
    EXPECT_THROW(reader.Load(), TFormatError);
    EXPECT_FALSE(reader.MachineTouched());
}

INSTANTIATE_TEST_SUITE_P(
    Files, SzxRefusals,
    ::testing::Values(
        RefusalCase{"BadSignature",
                    [] {
                        Bytes f = Foreign128K();
                        f[0] = 'Y';
                        return f;
                    }},
        RefusalCase{"MajorVersion2", [] { return TSzxBuilder(1, 2).Block("Z80R", RegistersBlock()).bytes; }},
        RefusalCase{"MachineOutsideTheTable",
                    [] { return TSzxBuilder(17).Block("Z80R", RegistersBlock()).bytes; }},
        RefusalCase{"MachineNotEmulated",
                    [] { return TSzxBuilder(9).Block("Z80R", RegistersBlock()).bytes; }},
        RefusalCase{"NoRegisters", [] { return TSzxBuilder(1).Ramp(5, PagePattern(1), true).bytes; }},
        RefusalCase{"BlockPastTheEnd",
                    [] {
                        Bytes f = Foreign128K();
                        f.pop_back();
                        return f;
                    }},
        RefusalCase{"BlockHeaderCutShort",
                    [] {
                        Bytes f = Foreign128K();
                        f.insert(f.end(), {'R', 'A', 'M'});
                        return f;
                    }},
        RefusalCase{"PageInflatingShort", [] { return WithRamp(Bytes(PageSize - 1, 7), true); }},
        RefusalCase{"PageInflatingLong", [] { return WithRamp(Bytes(PageSize + 1, 7), true); }},
        RefusalCase{"StoredPageShort", [] { return WithRamp(Bytes(PageSize - 1, 7), false); }},
        RefusalCase{"CorruptCompressedPage",
                    [] {
                        Bytes f = WithRamp(PagePattern(9), true);
                        f[f.size() - 20] ^= 0xFF;
                        return f;
                    }},
        RefusalCase{"RomLargerThanFourBanks",
                    [] {
                        Bytes rom;
                        Put(rom, 0, 2);
                        Put(rom, 5 * PageSize, 4);
                        rom.resize(rom.size() + 5 * PageSize);
                        return TSzxBuilder(1).Block("Z80R", RegistersBlock()).Block("ROM\0", rom).bytes;
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// Every model's own file brings back everything SZX holds, into a machine of another model.
class SzxModels : public ::testing::TestWithParam<int> {};

TEST_P(SzxModels, RoundTrip) {
    const int model = GetParam();
    BuildModel(StandInRoms(), model);
    FillAllRam(21);
    ScrambleRegisters(5);
    Machine->OutPort(0xFE, 3);
    if (RamKB >= 128) Machine->OutPort(0x7FFD, 0x16);
    if (AYPresent) SetAY(11, 0x30);
    TStates = 1234;
    const TMachineState saved = TMachineState::Now();
    const Bytes file = SaveAs<TSnapSZX>();

    BuildModel(StandInRoms(), model == Model48K ? Model128K : Model48K);
    FillAllRam(22);
    ScrambleRegisters(6);
    LoadFrom<TSnapSZX>(file);
    EXPECT_EQ(ModelIndex, model);
    EXPECT_EQ(TStates, 1234);
    ExpectSameMachine(saved, TMachineState::Now());
}

INSTANTIATE_TEST_SUITE_P(Models, SzxModels, ::testing::Range(0, ModelCount),
                         [](const auto& info) { return "Model" + std::to_string(info.param); });

struct TransientCase {
    const char* name;
    uint8_t halted, eiPending, iff;
    uint16_t memptr;
};

class SzxProcessor : public ::testing::TestWithParam<TransientCase> {};

// HALT, an EI just run, the flip-flops and MEMPTR come back as the processor held them.
TEST_P(SzxProcessor, TransientStateComesBack) {
    const TransientCase& c = GetParam();
    BuildModel(StandInRoms(), Model48K);
    Z80.PC = 0x8001;
    Z80.Halted = c.halted;
    Z80.EIPending = c.eiPending;
    Z80.IFF1 = Z80.IFF2 = c.iff;
    Z80.MEMPTR = c.memptr;
    const Bytes file = SaveAs<TSnapSZX>();
    BuildModel(StandInRoms(), Model128K);
    LoadFrom<TSnapSZX>(file);
    EXPECT_EQ(Z80.PC, 0x8001u);
    EXPECT_EQ(Z80.Halted, c.halted);
    EXPECT_EQ(Z80.EIPending, c.eiPending);
    EXPECT_EQ(Z80.IFF1, c.iff);
    EXPECT_EQ(Z80.IFF2, c.iff);
    EXPECT_EQ(Z80.MEMPTR, c.memptr);
}

INSTANTIATE_TEST_SUITE_P(States, SzxProcessor,
                         ::testing::Values(TransientCase{"Running", 0, 0, 1, 0x1234},
                                           TransientCase{"Halted", 1, 0, 1, 0xFFFF},
                                           TransientCase{"JustAfterEI", 0, 1, 1, 0x8000},
                                           TransientCase{"InterruptsOff", 0, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A halted processor is saved at its HALT for other readers.
TEST(SzxProcessor, HaltedIsSavedAtTheHalt) {
    BuildModel(StandInRoms(), Model48K);
    Z80.PC = 0x8001;
    Z80.Halted = 1;
    const Bytes file = SaveAs<TSnapSZX>();
    const std::string text(file.begin(), file.end());
    const size_t z80r = text.find("Z80R");
    ASSERT_NE(z80r, std::string::npos);
    EXPECT_EQ(file[z80r + 8 + 0x16] | file[z80r + 8 + 0x17] << 8, 0x8000);
    EXPECT_EQ(file[z80r + 8 + 0x22] & 0x02, 0x02);
}

template <typename Format>
class BetaInterface : public ::testing::Test {};
using Formats = ::testing::Types<TSnapSZX, TSnapFSU>;
TYPED_TEST_SUITE(BetaInterface, Formats);

// TR-DOS paged in and the controller's registers come back.
TYPED_TEST(BetaInterface, TrDosPagingComesBack) {
    BuildModel(StandInRoms(), ModelPentagon);
    Machine->OutPort(0x7FFD, 0x10);
    Machine->PageInTRDOS();
    Machine->OutPort(0x3F, 17); // track
    Machine->OutPort(0x5F, 9);  // sector
    const Bytes file = SaveAs<TypeParam>();
    Machine->MachineReset();
    Machine->OutPort(0x3F, 2);
    LoadFrom<TypeParam>(file);
    EXPECT_EQ(TRDOSPaged, 1);
    EXPECT_EQ(ReadPages[0], RomBanks[3]);
    EXPECT_EQ(Machine->InPort(0x3F), 17);
    EXPECT_EQ(Machine->InPort(0x5F), 9);
    EXPECT_EQ(Port7FFD, 0x10);
}

TEST(SzxRom, ACustomRomComesBack) {
    BuildModel(StandInRoms(), Model48K);
    for (size_t i = 0; i < PageSize; ++i) RomBanks[0][i] = static_cast<uint8_t>(i * 5);
    ModelLoaded = 0;
    const Bytes rom(RomBanks[0], RomBanks[0] + PageSize);
    const Bytes file = SaveAs<TSnapSZX>();
    BuildModel(StandInRoms(), Model48K);
    ASSERT_EQ(RomBanks[0][1], 0xB0);
    LoadFrom<TSnapSZX>(file);
    EXPECT_TRUE(std::equal(rom.begin(), rom.end(), RomBanks[0]));
    EXPECT_EQ(ModelLoaded, 0) << "a later save must carry the ROM again";
}

// Every prefix of a file is refused cleanly or loads.
TEST(SzxCuts, EveryPrefixIsRefusedOrLoads) {
    BuildModel(StandInRoms(), ModelPentagon);
    FillAllRam(4);
    const Bytes file = SaveAs<TSnapSZX>();
    for (size_t length = 0; length < file.size(); length += length < 300 ? 1 : 211) {
        const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
        TSnapSZX reader{TStream(cut)};
        try {
            reader.Load();
        } catch (const TFormatError&) {
            EXPECT_FALSE(reader.MachineTouched()) << "cut to " << length;
        }
    }
}

struct PreviewCase {
    int model;
    uint8_t port7FFD;
    int screenPage;
    const char* description;
};

class SzxPreview : public ::testing::TestWithParam<PreviewCase> {};

TEST_P(SzxPreview, ShowsTheScreenOnShow) {
    const PreviewCase& c = GetParam();
    BuildModel(StandInRoms(), c.model);
    FillAllRam(6);
    if (RamKB >= 128) Machine->OutPort(0x7FFD, c.port7FFD);
    const Bytes screen(RamPages[c.screenPage], RamPages[c.screenPage] + ScreenBytes);
    const Bytes file = SaveAs<TSnapSZX>();
    BuildModel(StandInRoms(), Model48K);
    PreviewScreen.fill(0);
    TSnapSZX reader{TStream(file)};
    TPreviewBitmap bitmap{};
    std::string description;
    reader.Preview(bitmap, description);
    EXPECT_EQ(description, c.description);
    EXPECT_TRUE(std::equal(screen.begin(), screen.end(), PreviewScreen.begin()));
    EXPECT_FALSE(reader.MachineTouched());
}

INSTANTIATE_TEST_SUITE_P(Models, SzxPreview,
                         ::testing::Values(PreviewCase{Model16K, 0, 5, "16K"},
                                           PreviewCase{Model48K, 0, 5, "48K"},
                                           PreviewCase{Model128K, 0x08, 7, "128K"},
                                           PreviewCase{ModelPentagon, 0x00, 5, "Pentagon 128"}),
                         [](const auto& info) { return "Model" + std::to_string(info.param.model); });

} // namespace
