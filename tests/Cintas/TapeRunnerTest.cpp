// Tapes through the headless runner: real tapes loaded by the ROM loader (trapped or from the
// edges alone), and a turbo tape read by a loader of our own.
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "../RunnerProcess.h"
#include "Cintas/Sampled.h"
#include "Medios/Abrir.h"
#include "TapeFixtures.h"

namespace {

namespace fs = std::filesystem;

const fs::path SharedRoms = fs::path(MOXTEL_SHARED_DIR) / "roms";
const fs::path SharedTapes = fs::path(MOXTEL_SHARED_DIR) / "testdata" / "tap";
constexpr int SettleFrames = 150; // run on after the loaded program shows, so both runs settle
constexpr size_t WavHeader = 44;

Bytes ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The "frames: N" line of --report.
int ReportedFrames(const std::string& output) {
    const size_t at = output.find("frames: ");
    return at == std::string::npos ? -1 : std::stoi(output.substr(at + 8));
}

// Each suite gets a folder of its own once, with a Roms folder holding the free ROM as 48.rom.
class TapeRunner : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = fs::temp_directory_path() / ("moxtel-tape-runner-" + std::to_string(::getpid()));
        fs::create_directories(folder / "Roms");
        fs::copy_file("/usr/share/spectrum-roms/opense.rom", folder / "Roms" / "48.rom",
                      fs::copy_options::overwrite_existing);
    }
    static void TearDownTestSuite() { fs::remove_all(folder); }
    void SetUp() override {
        if (!fs::exists(Runner)) GTEST_SKIP() << "moxtel-run not built";
    }
    static std::string Roms() { return "--roms " + Quoted(folder / "Roms"); }
    static inline fs::path folder;
};

// The code a tape's program starts at: for a program without a title of its own, where it has
// loaded (a block read with errors never gets there) and what is compared there.
struct TStartCode {
    uint16_t Address, Length;
};

// A real tape typed in with --type-load loads trapped and from the edges alone; both runs end
// at the same screen (and start the same code), and the music demos play the same music.
struct LoadCase {
    const char* Name;
    const char* Tape;
    int Model;
    bool SharedRom;    // the Sinclair ROMs of the shared folder; otherwise the free ROM (48K tapes only)
    const char* Until; // where the program has loaded: a text of its screen, or else Start
    TStartCode Start;
    int Frames; // limit for the run from the edges
    bool Music;
};

const char* const TenebraTitle = "??x      ????????????      x??"; // its own font reads '?'

const LoadCase LoadCases[] = {
    {"TenebraFreeRom", "mojon-tenebra-tm.tap", 1, false, TenebraTitle, {}, 12000, false},
    {"TenebraSinclair", "mojon-tenebra-tm.tap", 1, true, TenebraTitle, {}, 12000, false},
    {"BeepModularFreeRom", "utz-bm1-demo.tap", 1, false, "BeepModular-1 Demo", {}, 4000, true},
    {"BeepModularSinclair", "utz-bm1-demo.tap", 1, true, "BeepModular-1 Demo", {}, 4000, true},
    {"OctodeFreeRom", "utz-octode2k15-test.tap", 1, false, nullptr, {0x8000, 0x13D8}, 3000, true},
    {"OctodeSinclair", "utz-octode2k15-test.tap", 1, true, nullptr, {0x8000, 0x13D8}, 3000, true},
    {"KeyToTime128", "mojon-key2time-ktt.tap", 4, true, "       ? ???? ????? ?????       ", {}, 30000, false},
    // Its BASIC holds a loader that reads the headerless blocks into the 128K's pages, the last
    // to 0x9999, and jumps there.
    {"Maritrini128", "mojon-maritrini-headerless.tap", 4, true, nullptr, {0x9999, 0x5091}, 30000, false},
};

class SharedTape : public TapeRunner {
protected:
    struct Ending {
        Bytes Screen; // screen memory
        Bytes Sound;  // WAV samples
        Bytes Code;   // the start code as the program reached it
    };

    // What the case needs and this machine lacks, or nullptr.
    static const char* Missing(const LoadCase& c) {
        if (!fs::exists(SharedTapes / c.Tape)) return "no shared test tapes";
        if (c.SharedRom && !fs::exists(SharedRoms / "128.rom")) return "no shared ROMs";
        return nullptr;
    }
    static std::string RomsFor(const LoadCase& c) {
        return c.SharedRom ? "--roms " + Quoted(SharedRoms) : Roms();
    }

    // Loads `tape` as the case's program with fast loading on or off, until the program has
    // loaded and then SettleFrames more; returns the screen and sound at the end.
    // A snapshot taken at the start holds the code from 0x4000 on, as the processor sees it (after
    // a .sna's header; the 128K's other pages follow).
    Ending Load(const LoadCase& c, const std::string& roms, const fs::path& tape, const char* fastLoad) {
        const std::string common = roms + "--model " + std::to_string(c.Model) + " --tape " + Quoted(tape) +
                                   "--type-load --fast-load " + fastLoad + " ";
        const fs::path atStart = folder / "start.sna";
        std::ostringstream loaded;
        if (c.Until)
            loaded << "--until '" << c.Until << "'";
        else
            loaded << "--break " << std::hex << c.Start.Address << " --save-snapshot " << Quoted(atStart);
        const RunOutput found =
            RunRunner(common + "--frames " + std::to_string(c.Frames) + " " + loaded.str() + " --report");
        EXPECT_EQ(found.exitCode, 0) << tape << ", fast load " << fastLoad << ": the program never loaded\n"
                                     << found.output;
        const int frames = ReportedFrames(found.output) + SettleFrames;
        const fs::path screen = folder / (std::string(fastLoad) + ".scr");
        const fs::path sound = folder / (std::string(fastLoad) + ".wav");
        const RunOutput r = RunRunner(common + "--frames " + std::to_string(frames) + " --screenshot " +
                                      Quoted(screen) + "--audio " + Quoted(sound));
        EXPECT_EQ(r.exitCode, 0) << r.output;
        Bytes samples = ReadFile(sound);
        samples.erase(samples.begin(), samples.begin() + std::min(samples.size(), WavHeader));
        Bytes code;
        if (!c.Until) {
            constexpr size_t SnaHeader = 27, RamStart = 0x4000;
            const Bytes snapshot = ReadFile(atStart);
            const size_t from = SnaHeader + c.Start.Address - RamStart;
            if (snapshot.size() >= from + c.Start.Length)
                code.assign(snapshot.begin() + long(from), snapshot.begin() + long(from + c.Start.Length));
        }
        return {ReadFile(screen), samples, code};
    }

    // The two runs end at the same screen and started the same code.
    static void ExpectSameEnding(const LoadCase& c, const Ending& expected, const Ending& ending) {
        ASSERT_EQ(expected.Screen.size(), 6912u);
        EXPECT_EQ(ending.Screen, expected.Screen) << "the same screen";
        ASSERT_EQ(expected.Code.size(), c.Until ? 0u : c.Start.Length);
        EXPECT_EQ(ending.Code, expected.Code) << "the same code at the start";
    }

    // The run ends in music. (Sample for sample two runs may differ: the program starts at
    // another point of the frame after a trapped load, which moves its edges against the samples.)
    static void ExpectMusic(const Ending& ending) {
        ASSERT_GT(ending.Sound.size(), 44100u);
        const auto from = ending.Sound.end() - 44100 / 2;
        EXPECT_GT(std::count_if(from, ending.Sound.end(), [&](uint8_t s) { return s != *from; }), 1000)
            << "music";
    }
};

class SharedTapeLoads : public SharedTape, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(SharedTapeLoads, TrappedAndFromTheEdgesAlike) {
    const LoadCase& c = GetParam();
    if (const char* missing = Missing(c)) GTEST_SKIP() << missing;
    const std::string roms = RomsFor(c);
    const fs::path tape = SharedTapes / c.Tape;
    const Ending trapped = Load(c, roms, tape, "on");
    const Ending edges = Load(c, roms, tape, "off");
    ExpectSameEnding(c, trapped, edges);
    if (!c.Music) return;
    ExpectMusic(trapped);
    ExpectMusic(edges);
}

INSTANTIATE_TEST_SUITE_P(Tapes, SharedTapeLoads, ::testing::ValuesIn(LoadCases), CaseName());

// A TZX whose BASIC loads our turbo loader with the ROM, and the loader then reads a screen
// from a turbo block (pilot 1500, syncs 450, bits of 2 x 500 or 2 x 1000 T-states).
Bytes Number(const std::string& digits, unsigned value) {
    return TImage().Text(digits).U8(0x0E).U8(0).U8(0).U16(value).U8(0).B;
}

// 10 CLEAR 32767: LOAD ""CODE: RANDOMIZE USR 32768
Bytes BasicLoader() {
    constexpr uint8_t Clear = 0xFD, Load = 0xEF, Code = 0xAF, Randomize = 0xF9, Usr = 0xC0;
    TImage line;
    line.U8(Clear).Add(Number("32767", 32767)).Text(":").U8(Load).Text("\"\"").U8(Code).Text(":");
    line.U8(Randomize).U8(Usr).Add(Number("32768", 32768)).U8(0x0D);
    return TImage().U8(0).U8(10).U16(unsigned(line.B.size())).Add(line.B).B;
}

// Character row of a byte of the screen's pixels.
int CharacterRow(size_t offset) {
    return int(((offset >> 8) & 7) | ((offset >> 2) & 0x38) | ((offset >> 5) & 0xC0)) / 8;
}

constexpr int ResultRow = 21; // the loader prints its result there

Bytes TurboScreen() {
    Bytes screen(6912);
    for (size_t i = 0; i < 6144; ++i)
        screen[i] = CharacterRow(i) < ResultRow ? uint8_t(i * 37 + (i >> 5)) : 0;
    for (size_t i = 6144; i < 6912; ++i)
        screen[i] = (i - 6144) / 32 < ResultRow ? uint8_t(i * 5) & 0x7F : 0x38;
    return screen;
}

class TurboTape : public TapeRunner, public ::testing::WithParamInterface<const char*> {};

TEST_P(TurboTape, OurLoaderReadsTheTurboBlock) {
    const Bytes loader = ReadFile(MOXTEL_ASM_DIR "/turboload.bin");
    ASSERT_FALSE(loader.empty()) << "turboload.bin not assembled";
    const Bytes basic = BasicLoader(), screen = TurboScreen();
    const fs::path tape = folder / "turbo.tzx";
    WriteFile(tape,
              Tzx({Standard(500, RomHeader(0, "turbo", unsigned(basic.size()), 10, unsigned(basic.size()))),
                   Standard(500, RomBlock(0xFF, basic)),
                   Standard(500, RomHeader(3, "loader", unsigned(loader.size()), 0x8000, 0)),
                   Standard(500, RomBlock(0xFF, loader)),
                   Turbo(1500, 450, 450, 500, 1000, 2000, 8, 100, RomBlock(0xFF, screen))}));
    const fs::path shot = folder / "turbo.scr", sound = folder / "turbo.wav";
    const bool fast = std::string(GetParam()) == "on";
    const RunOutput r =
        RunRunner(Roms() + "--tape " + Quoted(tape) + "--type-load --fast-load " + GetParam() +
                  " --frames 5000 --until 'TURBO ' --text --report --screenshot " + Quoted(shot) +
                  "--audio " + Quoted(sound));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("TURBO OK"), std::string::npos) << "the loader's checksum\n" << r.output;

    const Bytes loaded = ReadFile(shot);
    ASSERT_EQ(loaded.size(), screen.size());
    for (size_t i = 0; i < 6144; ++i) {
        if (CharacterRow(i) >= ResultRow) continue;
        ASSERT_EQ(loaded[i], screen[i]) << "pixel byte " << i;
    }
    for (size_t i = 6144; i < 6144 + 32 * ResultRow; ++i)
        ASSERT_EQ(loaded[i], screen[i]) << "attribute " << i;

    // Frames run unpaced are silent and leave no sound: with fast loading the tape's whole
    // play, the turbo block included, is missing from the capture.
    const int frames = ReportedFrames(r.output);
    const size_t samples = fs::file_size(sound) - WavHeader, perFrame = 44100 / 50;
    if (fast)
        EXPECT_LT(samples, size_t(frames - 500) * perFrame) << "the turbo block alone lasts 500 frames";
    else
        EXPECT_EQ(samples, size_t(frames) * perFrame);
}

INSTANTIATE_TEST_SUITE_P(FastLoad, TurboTape, ::testing::Values("on", "off"),
                         [](const auto& info) { return std::string(info.param); });

// Tapes shaped as real turbo tapes are: a header without a pause, the BASIC and our loader
// (asm/pollload.asm, its variant patched in) read by the ROM, then two turbo blocks read by the
// loader with a pause that stops the tape between them.
Bytes PollTape(uint8_t variant, const Bytes& screen) {
    Bytes loader = ReadFile(MOXTEL_ASM_DIR "/pollload.bin");
    if (loader.size() > 3) loader[3] = variant;
    const Bytes basic = BasicLoader();
    const auto turbo = [](const Bytes& payload, unsigned pauseMs) {
        return Turbo(2168, 667, 735, 611, 1222, 3000, 8, pauseMs, RomBlock(0xFF, payload));
    };
    return Tzx({Standard(0, RomHeader(0, "poll", unsigned(basic.size()), 10, unsigned(basic.size()))),
                Standard(250, RomBlock(0xFF, basic)),
                Standard(0, RomHeader(3, "loader", unsigned(loader.size()), 0x8000, 0)),
                Standard(250, RomBlock(0xFF, loader)), turbo(Bytes(16, 0x5A), 250), turbo(screen, 1000)});
}

// The screen as the loader read it, above the line it prints on.
void ExpectScreen(const fs::path& shot, const Bytes& screen) {
    const Bytes loaded = ReadFile(shot);
    ASSERT_EQ(loaded.size(), screen.size());
    for (size_t i = 0; i < 6144; ++i)
        if (CharacterRow(i) < ResultRow) {
            ASSERT_EQ(loaded[i], screen[i]) << "pixel byte " << i;
        }
}

struct PollTapeCase {
    const char* Name;
    uint8_t Variant;
};

class PollTapes : public TapeRunner, public ::testing::WithParamInterface<PollTapeCase> {};

// With the defaults (fast loading, auto play and rewind on) and only LOAD "" typed.
TEST_P(PollTapes, LoadWithTheDefaultOptions) {
    const fs::path tape = folder / "poll.tzx", shot = folder / "poll.scr";
    const Bytes screen = TurboScreen();
    WriteFile(tape, PollTape(GetParam().Variant, screen));
    const RunOutput r =
        RunRunner(Roms() + "--tape " + Quoted(tape) +
                  "--type-load --frames 6000 --until 'POLL ' --text --screenshot " + Quoted(shot));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("POLL OK"), std::string::npos) << r.output;
    ExpectScreen(shot, screen);
}

INSTANTIATE_TEST_SUITE_P(Loaders, PollTapes,
                         ::testing::Values(PollTapeCase{"CompareWithPrevious", 0},
                                           PollTapeCase{"AddThenSign", 1},
                                           PollTapeCase{"TwoRlasThenCarry", 2},
                                           PollTapeCase{"RomEdgeRoutine", 3}),
                         CaseName());

// A recording of a tape as a deck would make it: the EAR level every `period` T-states, the tape
// played straight through its pauses.
Bytes Recording(const Bytes& tzx, int32_t period) {
    OptFastLoad = false, OptAutoPlay = false, OptAutoRewind = false;
    CurrentTape = MakeTape("r.tzx", TStream(tzx));
    CurrentTape->Play();
    Bytes levels;
    while (CurrentTape->BlockIndex < CurrentTape->BlockList.Count()) {
        if (!CurrentTape->Playing) CurrentTape->Play();
        TapeClock += period;
        TapePortRead();
        levels.push_back(EarMask == 0xFF);
        if (levels.size() > 200'000'000u / unsigned(period)) break; // a minute, far beyond the tape
    }
    CurrentTape.reset();
    OptFastLoad = OptAutoPlay = OptAutoRewind = true;
    return levels;
}

// The high and low levels of the samples of a recording.
struct TSampleLevels {
    uint8_t Low, High;
};
constexpr TSampleLevels Loud{50, 200}, Quiet{0, 32};

Bytes WavOf(const Bytes& levels, unsigned rate, TSampleLevels samples) {
    TImage w;
    w.Text("RIFF").U32(unsigned(36 + levels.size())).Text("WAVE").Text("fmt ").U32(16);
    w.U16(1).U16(1).U32(rate).U32(rate).U16(1).U16(8).Text("data").U32(unsigned(levels.size()));
    for (uint8_t level : levels) w.U8(level ? samples.High : samples.Low);
    return w.B;
}

// Runs of equal levels as counts, the first from the low level the player starts at.
Bytes CswOf(const Bytes& levels, unsigned rate) {
    TImage c;
    c.Text("Compressed Square Wave").U8(0x1A).U8(1).U8(1).U16(rate).U8(1).U8(0).U8(0).U16(0);
    size_t i = 0;
    while (i < levels.size()) {
        size_t run = 0;
        while (i + run < levels.size() && levels[i + run] == levels[i]) ++run;
        if (run < 256)
            c.U8(unsigned(run));
        else
            c.U8(0).U32(unsigned(run));
        i += run;
    }
    return c.B;
}

// One sound block at the rate of time constant 233 (43478 Hz).
Bytes VocOf(const Bytes& levels, TSampleLevels samples) {
    TImage v;
    v.Text("Creative Voice File").U8(0x1A).U16(26).U16(0x10A).U16(0x1129);
    v.U8(1).U24(unsigned(levels.size() + 2)).U8(233).U8(0);
    for (uint8_t level : levels) v.U8(level ? samples.High : samples.Low);
    return v.U8(0).B;
}

struct RecordingCase {
    const char* Name;
    const char* File;
    TSampleLevels Levels; // of a WAV or VOC
};

class Recordings : public TapeRunner, public ::testing::WithParamInterface<RecordingCase> {};

TEST_P(Recordings, LoadWithTheRomAndOurLoader) {
    const Bytes screen = TurboScreen(), tape = PollTape(0, screen);
    RamKB = 48, IsInves = 0;
    const std::string file = GetParam().File;
    Bytes image;
    if (file == "r.wav") image = WavOf(Recording(tape, SamplePeriod(44100)), 44100, GetParam().Levels);
    if (file == "r.csw") image = CswOf(Recording(tape, SamplePeriod(44100)), 44100);
    if (file == "r.voc")
        image = VocOf(Recording(tape, SamplePeriod(1000000 / (256 - 233))), GetParam().Levels);
    const fs::path path = folder / file, shot = folder / "recording.scr";
    WriteFile(path, image);
    const RunOutput r =
        RunRunner(Roms() + "--tape " + Quoted(path) +
                  "--type-load --frames 6000 --until 'POLL ' --text --screenshot " + Quoted(shot));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("POLL OK"), std::string::npos) << r.output;
    ExpectScreen(shot, screen);
}

INSTANTIATE_TEST_SUITE_P(Formats, Recordings,
                         ::testing::Values(RecordingCase{"Wav", "r.wav", Loud},
                                           RecordingCase{"Csw", "r.csw", Loud},
                                           RecordingCase{"Voc", "r.voc", Loud},
                                           RecordingCase{"QuietWav", "r.wav", Quiet},
                                           RecordingCase{"QuietVoc", "r.voc", Quiet}),
                         CaseName());

// The runner's own sound output of a real tape loading from the edges, played back as a WAV.
TEST_F(TapeRunner, OwnAudioOfARealTapeLoadsBack) {
    const fs::path tape = SharedTapes / "utz-bm1-demo.tap", sound = folder / "bm1.wav";
    if (!fs::exists(tape)) GTEST_SKIP() << "no shared test tapes";
    const std::string until = " --frames 4000 --until 'BeepModular-1 Demo' ";
    const RunOutput recorded = RunRunner(Roms() + "--tape " + Quoted(tape) + "--type-load --fast-load off" +
                                         until + "--audio " + Quoted(sound));
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    const RunOutput played = RunRunner(Roms() + "--tape " + Quoted(sound) + "--type-load" + until);
    EXPECT_EQ(played.exitCode, 0) << "the demo never showed\n" << played.output;
}

// A program saved by the ROM and captured with --audio loads back from that WAV: 10 PRINT 1,
// SAVE "x", a key to start the tape, on the 48K, 128K, +3, +2A, +3e and Pentagon with the ROMs of the
// shared folder and on the 48K with the free ROM. The capture holds the tape signal at the levels
// 0 and 32 and the key clicks above them.
struct SavedCase {
    const char* Name;
    int Model;
    bool SharedRom;
    std::string Program; // the keys typed after start-up, up to the key that starts the tape
    const char* Loaded;  // what LOAD "" prints as it finds the program
};

// In K mode P is PRINT and S is SAVE; 128 BASIC and +3 BASIC (the second entry of the 128K's and
// the +3's menus) and the free ROM take keywords letter by letter. The free ROM names a program
// "Basic". +3 BASIC saves to its disk until SAVE "t:" chooses the tape; after a report its editor
// is busy a while with the first key, and loses the keys typed meanwhile.
const std::string SpeltLine = "1 0 P R I N T SPACE 1 ENTER wait:25 ";
const std::string SpeltSave = "S wait:25 A V E SPACE SYMBOL+P X SYMBOL+P ENTER wait:25 ENTER";
const std::string ToTape = "S A V E SPACE SYMBOL+P T SYMBOL+Z SYMBOL+P ENTER wait:50 ";
const std::string SecondMenuEntry = "CAPS+6 ENTER wait:50 ";
const SavedCase SavedCases[] = {
    {"Sinclair48", 1, true, "1 0 P 1 ENTER wait:25 S SYMBOL+P X SYMBOL+P ENTER wait:25 ENTER", "Program: x"},
    {"Sinclair128", 4, true, SecondMenuEntry + SpeltLine + SpeltSave, "Program: x"},
    {"SinclairPlus3", 9, true, SecondMenuEntry + SpeltLine + ToTape + SpeltSave, "Program: x"},
    {"SinclairPlus2A", 11, true, SecondMenuEntry + SpeltLine + SpeltSave, "Program: x"},
    // The +3e looks for its hard disks before its menu shows.
    {"SinclairPlus3e", 13, true, "wait:250 " + SecondMenuEntry + SpeltLine + ToTape + SpeltSave,
     "Program: x"},
    {"Pentagon", 15, true, SecondMenuEntry + SpeltLine + SpeltSave, "Program: x"},
    {"FreeRom48", 1, false, SpeltLine + SpeltSave, "Basic: x"},
};

class SavedProgram : public TapeRunner, public ::testing::WithParamInterface<SavedCase> {};

TEST_P(SavedProgram, LoadsBackFromItsCapture) {
    const SavedCase& c = GetParam();
    if (c.SharedRom && !fs::exists(SharedRoms / "128.rom")) GTEST_SKIP() << "no shared ROMs";
    const std::string roms =
        (c.SharedRom ? "--roms " + Quoted(SharedRoms) : Roms()) + "--model " + std::to_string(c.Model) + " ";
    const fs::path sound = folder / (std::string(c.Name) + ".wav");
    // The save lasts about ten seconds, header and data.
    const RunOutput saved =
        RunRunner(roms + "--keys 'wait:150 " + c.Program + "' --frames 1700 --text --audio " + Quoted(sound));
    ASSERT_EQ(saved.exitCode, 0) << saved.output;
    ASSERT_NE(saved.output.find("OK, 0:1"), std::string::npos) << "the save did not end\n" << saved.output;
    for (const char* fastLoad : {"on", "off"}) {
        const RunOutput loaded = RunRunner(roms + "--tape " + Quoted(sound) + "--type-load --fast-load " +
                                           fastLoad + " --frames 2500 --until '" + c.Loaded + "'");
        EXPECT_EQ(loaded.exitCode, 0) << "fast load " << fastLoad << "\n" << loaded.output;
    }
}

INSTANTIATE_TEST_SUITE_P(Models, SavedProgram, ::testing::ValuesIn(SavedCases), CaseName());

// Each shared tape rewritten by the tests as PZX and as TZX of 0x19 and of 0x18 blocks loads
// as the TAP does: to the same screen and start code, and the music demos to music.
struct RewrittenCase {
    const char* Name;
    const char* Extension;
};

const RewrittenCase RewrittenCases[] = {{"Pzx", "pzx"}, {"Generalized", "tzx"}, {"CswBlocks", "csw.tzx"}};

class RewrittenTape : public SharedTape,
                      public ::testing::WithParamInterface<std::tuple<RewrittenCase, LoadCase>> {};

TEST_P(RewrittenTape, LoadsAsTheTapDoes) {
    const auto& [format, c] = GetParam();
    if (const char* missing = Missing(c)) GTEST_SKIP() << missing;
    const std::string roms = RomsFor(c);
    const std::string extension = format.Extension;
    const Bytes tap = ReadFile(SharedTapes / c.Tape);
    const fs::path rewritten = folder / ("rewritten." + extension);
    WriteFile(rewritten, extension == "pzx" ? PzxOfTap(tap) : TzxOfTap(tap, extension == "csw.tzx"));
    const Ending expected = Load(c, roms, SharedTapes / c.Tape, "on");
    const Ending ending = Load(c, roms, rewritten, "on");
    ExpectSameEnding(c, expected, ending);
    if (c.Music) ExpectMusic(ending);
}

INSTANTIATE_TEST_SUITE_P(Formats, RewrittenTape,
                         ::testing::Combine(::testing::ValuesIn(RewrittenCases),
                                            ::testing::ValuesIn(LoadCases)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).Name) + "_" +
                                    std::get<1>(info.param).Name;
                         });

} // namespace
