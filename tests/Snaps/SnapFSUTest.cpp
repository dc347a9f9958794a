// FSU snapshots: the chunks each model writes, round trips and previews of every model, the ROM
// chunk after a ROM image, paging latches that come back locked, the AY chunk on a model without
// the AY, and files refused or loaded as far as they go.
#include <zlib.h>

#include "SnapMachineFixture.h"
#include "Snaps/SnapFSU.h"

namespace {

using namespace snapmachine;
using Bytes = std::vector<uint8_t>;

// Little-endian read; the top byte is cast before the 24-bit shift so the shift is done in
// uint32_t and not in int.
uint32_t Get32(const Bytes& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// Each chunk is a 4-byte tag, a 4-byte little-endian length, then that many bytes of data.
struct TChunkView {
    std::string tag;
    size_t at; // of the tag
    Bytes data;
};

// The chunks after the 16 bytes of signatures and tags, read independently of the reader.
std::vector<TChunkView> Chunks(const Bytes& file) {
    std::vector<TChunkView> chunks;
    // Stops when fewer than 8 bytes are left for a tag and a length, so a trailing fragment is
    // ignored.
    for (size_t at = 16; at + 8 <= file.size();) {
        const uint32_t length = Get32(file, at + 4);
        // Worked example: the first chunk, "Z80 ", sits at 16 with 34 bytes of data, so the next
        // tag is at 16 + 8 + 34 = 58.
        chunks.push_back({std::string(file.begin() + at, file.begin() + at + 4), at,
                          Bytes(file.begin() + at + 8, file.begin() + at + 8 + length)});
        at += 8 + length;
    }
    return chunks;
}

// Returns the first chunk with that tag, or nullptr when none has it.
const TChunkView* Find(const std::vector<TChunkView>& chunks, const std::string& tag) {
    for (const TChunkView& c : chunks)
        if (c.tag == tag) return &c;
    return nullptr;
}

Bytes Inflated(const Bytes& data) {
    // 300000 bytes is more than the largest RAM stream here (262144 on the Scorpion); uncompress
    // sets size to the bytes it wrote, which the resize keeps.
    Bytes out(300000);
    uLongf size = out.size();
    EXPECT_EQ(uncompress(out.data(), &size, data.data(), data.size()), Z_OK);
    out.resize(size);
    return out;
}

// Entries are 3 bytes, of which the first two are a little-endian port number; the third byte is
// not checked here, and a remainder under 3 bytes is dropped.
std::vector<uint32_t> PortNumbers(const TChunkView& ports) {
    std::vector<uint32_t> numbers;
    for (size_t i = 0; i + 3 <= ports.data.size(); i += 3)
        numbers.push_back(ports.data[i] | ports.data[i + 1] << 8);
    return numbers;
}

// family and tag are the two 4-byte fields after "FSU ZXSP", ramBytes the length of the inflated
// RAM stream, ports the PORT entries in file order, ay whether an "AY  " chunk is written.
struct ModelCase {
    int model;
    const char* family;
    const char* tag;
    size_t ramBytes;
    std::vector<uint32_t> ports;
    bool ay;
};

class FsuModels : public ::testing::TestWithParam<ModelCase> {};

// Expected order: Z80, RAM, AY on models that have it, PORT, and BETA last on models whose Floppy
// is BetaAlways.
TEST_P(FsuModels, ChunksOfTheModel) {
    const ModelCase& c = GetParam();
    BuildModel(StandInRoms(), c.model);
    const Bytes file = SaveAs<TSnapFSU>();
    ASSERT_GE(file.size(), 16u);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 8), "FSU ZXSP");
    EXPECT_EQ(std::string(file.begin() + 8, file.begin() + 12), c.family);
    EXPECT_EQ(std::string(file.begin() + 12, file.begin() + 16), c.tag);
    const std::vector<TChunkView> chunks = Chunks(file);
    std::vector<std::string> tags;
    for (const TChunkView& chunk : chunks) tags.push_back(chunk.tag);
    std::vector<std::string> expected = {"Z80 ", "RAM "};
    if (c.ay) expected.push_back("AY  ");
    expected.push_back("PORT");
    const bool beta = Models[c.model].Floppy == TFloppyFit::BetaAlways;
    if (beta) expected.push_back("BETA");
    EXPECT_EQ(tags, expected);
    ASSERT_EQ(chunks.size(), tags.size());
    EXPECT_EQ(chunks[0].data.size(), 34u);
    EXPECT_EQ(Inflated(chunks[1].data).size(), c.ramBytes);
    // 0x78 0xDA is the zlib header for a 32 KB window at the best compression level.
    EXPECT_EQ(chunks[1].data[0], 0x78);
    EXPECT_EQ(chunks[1].data[1], 0xDA) << "the best compression level";
    // PORT is the last chunk, or the one before last when BETA follows it.
    EXPECT_EQ(PortNumbers(chunks[chunks.size() - (beta ? 2 : 1)]), c.ports);
    if (beta) {
        EXPECT_EQ(chunks.back().data.size(), 6u) << "TR-DOS paging and five registers";
    }
    if (c.ay) {
        EXPECT_EQ(chunks[2].data.size(), 17u);
    }
}

// Everything the format holds comes back, into a machine of another model with other contents.
TEST_P(FsuModels, RoundTrip) {
    const ModelCase& c = GetParam();
    BuildModel(StandInRoms(), c.model);
    FillAllRam(21);
    ScrambleRegisters(5);
    TStates = 1234;
    Machine->OutPort(0xFE, 3);
    // Only the Scorpion gets a 1FFD write here; every model with 128 KB of RAM gets 0x1E on 7FFD.
    if (c.model == ModelScorpion) Machine->OutPort(0x1FFD, 0x12);
    if (RamKB == 128) Machine->OutPort(0x7FFD, 0x1E);
    SetAY(11, 0x51);
    const TMachineState saved = TMachineState::Now();
    const Bytes file = SaveAs<TSnapFSU>();

    // The machine is rebuilt as another model, the 48K for the 128K case and the 128K for every
    // other, so the load must switch model, RAM and registers.
    BuildModel(StandInRoms(), c.model == Model128K ? Model48K : Model128K);
    FillAllRam(22);
    ScrambleRegisters(6);
    SetAY(1, 0x17);
    LoadFrom<TSnapFSU>(file);
    EXPECT_EQ(ModelIndex, c.model);
    EXPECT_EQ(TStates, 1234);
    TMachineState loaded = TMachineState::Now();
    // Without the AY, the file holds no AY state, so the loaded machine keeps what SetAY(1, 0x17)
    // put there; copying the saved values over removes that from the comparison.
    if (!c.ay) loaded.AY = saved.AY, loaded.AYSelected = saved.AYSelected; // not in the file
    ExpectSameMachine(saved, loaded);
}

// The screen comes from the RAM stream (after pages 0 to 4 on the models that hold them all).
TEST_P(FsuModels, Preview) {
    const ModelCase& c = GetParam();
    BuildModel(StandInRoms(), c.model);
    FillAllRam(31);
    const Bytes screen(RamPages[5], RamPages[5] + ScreenBytes);
    const Bytes file = SaveAs<TSnapFSU>();
    FillAllRam(32);
    // PreviewScreen is zeroed and RAM refilled with 32, so a match can only come from the file;
    // MachineTouched must stay false since a preview loads nothing.
    PreviewScreen.fill(0);
    TSnapFSU reader{TStream(file)};
    TPreviewBitmap bitmap{};
    std::string description;
    reader.Preview(bitmap, description);
    EXPECT_EQ(description, Models[c.model].Caption);
    EXPECT_TRUE(std::equal(screen.begin(), screen.end(), PreviewScreen.begin()));
    EXPECT_FALSE(reader.MachineTouched());
}

// Each list gives the port numbers in the order the PORT chunk holds them.
const std::vector<uint32_t> Ula = {0xFE}, Ula128 = {0xFE, 0x7FFD}, UlaBoth = {0xFE, 0x7FFD, 0x1FFD},
                            UlaScorpion = {0xFE, 0x1FFD};

// Each case's index is its model number, so the test name Model<n> names the model.
INSTANTIATE_TEST_SUITE_P(Models, FsuModels,
                         ::testing::Values(ModelCase{0, "SINC", "16  ", 16384, Ula, false},
                                           ModelCase{1, "SINC", "48  ", 49152, Ula, false},
                                           ModelCase{2, "SINC", "48+ ", 49152, Ula, false},
                                           ModelCase{3, "INVE", "+   ", 49152, Ula, false},
                                           ModelCase{4, "SINC", "128 ", 131072, Ula128, true},
                                           ModelCase{5, "SINC", "128+", 131072, Ula128, true},
                                           ModelCase{6, "AMST", "+2  ", 131072, Ula128, true},
                                           ModelCase{7, "AMST", "+2e ", 131072, Ula128, true},
                                           ModelCase{8, "AMST", "+2f ", 131072, Ula128, true},
                                           ModelCase{9, "AMST", "+3  ", 131072, UlaBoth, true},
                                           ModelCase{10, "AMST", "+3e ", 131072, UlaBoth, true},
                                           ModelCase{11, "AMST", "+2A ", 131072, UlaBoth, true},
                                           ModelCase{12, "AMST", "+2Ae", 131072, UlaBoth, true},
                                           ModelCase{13, "MODI", "+3E ", 131072, UlaBoth, true},
                                           ModelCase{14, "MODI", "+3Ee", 131072, UlaBoth, true},
                                           ModelCase{15, "CLON", "PE  ", 131072, UlaBoth, true},
                                           ModelCase{16, "CLON", "PE_e", 131072, UlaBoth, true},
                                           ModelCase{17, "CLON", "SCOR", 262144, UlaScorpion, true},
                                           ModelCase{18, "CLON", "TK95", 49152, Ula, false},
                                           ModelCase{19, "CLON", "TK90", 49152, Ula, false}),
                         [](const auto& info) { return "Model" + std::to_string(info.param.model); });

// A ROM image in bank 0 (ModelLoaded 0) travels in the file and comes back.
TEST(FsuRomChunk, CarriesTheRomImageAndRestoresIt) {
    BuildModel(StandInRoms(), Model48K);
    Bytes rom(PageSize);
    for (size_t i = 0; i < rom.size(); ++i) rom[i] = static_cast<uint8_t>(i * 13 + 1);
    std::copy(rom.begin(), rom.end(), RomBanks[0]);
    // ModelLoaded 0 marks bank 0 as a loaded image; that is what makes the save write a ROM chunk.
    ModelLoaded = 0;
    const Bytes file = SaveAs<TSnapFSU>();
    const std::vector<TChunkView> chunks = Chunks(file);
    // Four chunks: Z80, ROM, RAM, PORT, with ROM placed before RAM.
    ASSERT_EQ(chunks.size(), 4u);
    EXPECT_EQ(chunks[1].tag, "ROM ");
    // 16392 = the 16384 ROM bytes, stored uncompressed, plus the 8 bytes checked exactly after
    // them.
    ASSERT_EQ(chunks[1].data.size(), 16392u);
    EXPECT_TRUE(std::equal(rom.begin(), rom.end(), chunks[1].data.begin()));
    EXPECT_EQ(Bytes(chunks[1].data.begin() + PageSize, chunks[1].data.end()),
              (Bytes{0x78, 0xDA, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01}));
    EXPECT_EQ(chunks[2].tag, "RAM ");

    BuildModel(StandInRoms(), Model48K);
    // The rebuild must have put the model's own ROM back, or the comparison after the load would
    // prove nothing.
    ASSERT_EQ(RomBanks[0][0], 0xB0) << "the model's own ROM is back";
    LoadFrom<TSnapFSU>(file);
    EXPECT_TRUE(std::equal(rom.begin(), rom.end(), RomBanks[0]));
    EXPECT_EQ(ModelLoaded, 0) << "a later save must carry the ROM again";
    EXPECT_NE(Find(Chunks(SaveAs<TSnapFSU>()), "ROM "), nullptr);
}

TEST(FsuRomChunk, AbsentWithTheModelsOwnRom) {
    BuildModel(StandInRoms(), Model48K);
    EXPECT_EQ(Find(Chunks(SaveAs<TSnapFSU>()), "ROM "), nullptr);
}

struct PagingCase {
    const char* name;
    int model;
    int port1FFD; // -1: not written
    uint8_t port7FFD;
    int slot0Bank; // the ROM bank at 0x0000, or -1 for a RAM page
    int slot3Page; // the RAM page at 0xC000
};

class FsuPaging : public ::testing::TestWithParam<PagingCase> {};

// The latches come back as they were, locks included, whatever the machine held before.
TEST_P(FsuPaging, ComesBackAsSaved) {
    const PagingCase& c = GetParam();
    BuildModel(StandInRoms(), c.model);
    if (c.port1FFD >= 0) Machine->OutPort(0x1FFD, static_cast<uint8_t>(c.port1FFD));
    Machine->OutPort(0x7FFD, c.port7FFD);
    const Bytes file = SaveAs<TSnapFSU>();

    // A reset, then a locked 7FFD write of 0x27 and TR-DOS paged in: the load must undo both,
    // since a locked latch would otherwise ignore the restored value.
    Machine->MachineReset();
    Machine->OutPort(0x7FFD, 0x27); // a different page, locked
    Machine->PageInTRDOS();
    LoadFrom<TSnapFSU>(file);
    EXPECT_EQ(TRDOSPaged, 0);
    EXPECT_EQ(Port7FFD, c.port7FFD);
    if (c.port1FFD >= 0) {
        EXPECT_EQ(Port1FFD, c.port1FFD);
    }
    if (c.slot0Bank >= 0) {
        EXPECT_EQ(ReadPages[0], RomBanks[c.slot0Bank]);
    }
    EXPECT_EQ(ReadPages[3], RamPages[c.slot3Page]);
    // With bit 5 set the latch is locked, so this write of 0 must leave it as loaded.
    if (c.port7FFD & 0x20) {
        Machine->OutPort(0x7FFD, 0);
        EXPECT_EQ(Port7FFD, c.port7FFD) << "still locked";
    }
}

// Worked example: Locked128K writes 0x33, so bits 0-2 put page 3 at 0xC000, bit 4 selects ROM bank
// 1 and bit 5 locks; PentagonLocked's 0x34 gives page 4 and bank 1 the same way.
INSTANTIATE_TEST_SUITE_P(Latches, FsuPaging,
                         ::testing::Values(PagingCase{"Locked128K", Model128K, -1, 0x33, 1, 3},
                                           PagingCase{"Open128K", Model128K, -1, 0x0E, 0, 6},
                                           PagingCase{"Plus3Locked48Basic", 9, 0x04, 0x30, 3, 0},
                                           PagingCase{"Plus3AllRam", 9, 0x03, 0x20, -1, 7},
                                           PagingCase{"PentagonOpen", ModelPentagon, -1, 0x13, 1, 3},
                                           PagingCase{"PentagonLocked", ModelPentagon, -1, 0x34, 1, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// The chunk is read whenever present, even when the model has no AY.
TEST(FsuAYChunk, ReadOnAModelWithoutTheAY) {
    BuildModel(StandInRoms(), Model48K);
    // AYPresent is forced to 1 so the 48K writes an AY chunk; the rebuild below sets it back to 0.
    AYPresent = 1;
    SetAY(5, 0x33);
    const std::array<uint8_t, 17> saved = [] {
        // saved[0] is the selected AY register and saved[1..16] the 16 register values.
        std::array<uint8_t, 17> s{AYRegister};
        std::copy(AYRegs, AYRegs + 16, s.begin() + 1);
        return s;
    }();
    const Bytes file = SaveAs<TSnapFSU>();
    ASSERT_NE(Find(Chunks(file), "AY  "), nullptr);
    BuildModel(StandInRoms(), Model48K);
    ASSERT_EQ(AYPresent, 0);
    // Clearing the registers means every value checked afterwards can only have come from the
    // file.
    SetAY(0, 0);
    LoadFrom<TSnapFSU>(file);
    EXPECT_EQ(AYRegister, saved[0]);
    EXPECT_TRUE(std::equal(AYRegs, AYRegs + 16, saved.begin() + 1));
}

// A 128K with RAM filled: the file each refused case spoils in its own way.
Bytes Saved128K() {
    BuildModel(StandInRoms(), Model128K);
    FillAllRam(41);
    return SaveAs<TSnapFSU>();
}

// Sizes the chunk structure of a saved 128K file puts a cut at.
size_t CutAt(const Bytes& file, const std::string& tag, int offset) {
    // Gives the tag's offset plus offset, or the file's size when the tag is absent, which leaves
    // a resize with no effect.
    for (const TChunkView& c : Chunks(file))
        if (c.tag == tag) return c.at + offset;
    return file.size();
}

struct RefusedCase {
    const char* name;
    std::function<void(Bytes&)> spoil;
};

class FsuRefused : public ::testing::TestWithParam<RefusedCase> {};

// Whatever the structure lacks is found before the machine changes.
TEST_P(FsuRefused, WithTheMachineUntouched) {
    Bytes file = Saved128K();
    GetParam().spoil(file);
    BuildModel(StandInRoms(), Model48K);
    TSnapFSU reader{TStream(file)};
    EXPECT_THROW(reader.Load(), TFormatError);
    EXPECT_FALSE(reader.MachineTouched());
    EXPECT_EQ(ModelIndex, Model48K);
}

// Offsets follow the layout: 0-7 signature, 8-11 family, 12-15 model tag, processor chunk tag at
// 16 with its length at 20; RamLengthPastTheEnd sets the top length byte (offset 7 from the tag),
// AYChunkShort gives length 16 for 17 bytes of data, and CutInTheProcessor ends the file inside
// the 34 processor bytes that start at 24.
INSTANTIATE_TEST_SUITE_P(
    Files, FsuRefused,
    ::testing::Values(RefusedCase{"Empty", [](Bytes& f) { f.clear(); }},
                      RefusedCase{"FirstSignature", [](Bytes& f) { f[0] = 'f'; }},
                      RefusedCase{"SecondSignature", [](Bytes& f) { f[7] = 'p'; }},
                      RefusedCase{"FamilyCase", [](Bytes& f) { f[9] = 'i'; }},
                      RefusedCase{"UnknownModel", [](Bytes& f) { f[12] = '9'; }},
                      RefusedCase{"TagsOfTwoModels", [](Bytes& f) { std::copy_n("AMST", 4, f.begin() + 8); }},
                      RefusedCase{"CutInTheTags", [](Bytes& f) { f.resize(14); }},
                      RefusedCase{"NoProcessorChunk", [](Bytes& f) { f[16] = 'z'; }},
                      RefusedCase{"ProcessorChunkShort",
                                  [](Bytes& f) {
                                      // The processor length becomes 33 and the last processor
                                      // byte is removed, so later chunks still line up while the
                                      // chunk is one byte short.
                                      f[20] = 33;
                                      f.erase(f.begin() + 24 + 33);
                                  }},
                      RefusedCase{"CutInTheProcessor", [](Bytes& f) { f.resize(40); }},
                      RefusedCase{"CutInTheRam", [](Bytes& f) { f.resize(CutAt(f, "RAM ", 100)); }},
                      RefusedCase{"RamLengthPastTheEnd", [](Bytes& f) { f[CutAt(f, "RAM ", 7)] = 0x7F; }},
                      RefusedCase{"NoRamChunk", [](Bytes& f) { f[CutAt(f, "RAM ", 0)] = 'r'; }},
                      RefusedCase{"AYChunkShort", [](Bytes& f) { f[CutAt(f, "AY  ", 4)] = 16; }},
                      RefusedCase{"NoPortChunk", [](Bytes& f) { f.resize(CutAt(f, "PORT", 0)); }},
                      RefusedCase{"CutInThePorts", [](Bytes& f) { f.pop_back(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A 128K's PORT chunk needs two entries; with one the model is built already when it shows.
TEST(FsuRefusedLate, PortChunkTooShortForTheModel) {
    // The PORT length is set to 3 and the file ends after that one entry; the shortage shows only
    // after the model has been built, so the reader throws with MachineTouched true.
    Bytes file = Saved128K();
    const size_t port = CutAt(file, "PORT", 0);
    file[port + 4] = 3;
    file.resize(port + 8 + 3);
    BuildModel(StandInRoms(), Model48K);
    TSnapFSU reader{TStream(file)};
    EXPECT_THROW(reader.Load(), TFormatError);
    EXPECT_TRUE(reader.MachineTouched());
}

// A RAM stream that ends early fills what it holds and leaves the rest of RAM as it was.
TEST(FsuShortRam, LoadsWhatTheStreamHolds) {
    // The RAM chunk keeps a third of its compressed bytes, and its length field is rewritten with
    // that count.
    BuildModel(StandInRoms(), Model48K);
    FillAllRam(51);
    const Bytes saved(RamPages[5], RamPages[5] + PageSize);
    Bytes file = SaveAs<TSnapFSU>();
    const size_t ram = CutAt(file, "RAM ", 0);
    const uint32_t length = Get32(file, ram + 4);
    const uint32_t kept = length / 3;
    file.erase(file.begin() + ram + 8 + kept, file.begin() + ram + 8 + length);
    // The new length is written back as 4 little-endian bytes.
    for (int i = 0; i < 4; ++i) file[ram + 4 + i] = static_cast<uint8_t>(kept >> (8 * i));
    FillAllRam(52);
    // Page 0 comes late in the 48K's RAM stream, so its last byte must keep the value of the
    // second fill, while page 5's first 1000 bytes, early in the stream, come from the file.
    const uint8_t lastBefore = RamPages[0][PageSize - 1];
    LoadFrom<TSnapFSU>(file);
    EXPECT_EQ(RamPages[5][0], saved[0]);
    EXPECT_TRUE(std::equal(saved.begin(), saved.begin() + 1000, RamPages[5]));
    EXPECT_EQ(RamPages[0][PageSize - 1], lastBefore);
}

} // namespace
