/*
 * Checks how each model decodes IN and OUT ports: keyboard rows, the EAR and MIC bits, the
 * floating bus, AY registers, the disk controller and Beta interface, joysticks, mice and the gun
 * stick. Tests set globals such as KeyMatrix, TStates, screen bytes in RamPages[5] or joystick
 * values, then go through Machine->InPort and Machine->OutPort. A RecordingFDC installed as
 * FloppyController shows which register the port map reached. The Ports fixture deletes that
 * controller and resets the input options in TearDown, so a test that installs one must not free
 * it itself.
 */
#include <string>

#include "AY/AY.h"
#include "AY/SoundBuffer.h"
#include "Cintas/Deck.h"
#include "MachineFixture.h"
#include "Medios/Abrir.h"
#include "ULA/Beeper.h"
#include "ULA/FDC.h"
#include "ULA/Input.h"
#include "ULA/Options.h"

namespace {

// Records what the port map asks of a controller.
class RecordingFDC : public TFDC {
public:
    // Each reset is counted, so a test can see how many times the machine reset the controller.
    void Reset() override { ++resets; }
    void WriteRegister(int index, uint8_t value) override {
        lastIndex = index;
        lastValue = value;
    }
    // Register reads return 0xA0 plus the index, so a value read through a port names the
    // register: 0xA7 is register 7.
    uint8_t ReadRegister(int index) override { return static_cast<uint8_t>(0xA0 + index); }
    // lastIndex stays -1 until a register is written, which lets tests see that a port reached no
    // register.
    int resets = 0, lastIndex = -1;
    uint8_t lastValue = 0;
};

class Ports : public MachineTest {
protected:
    // Restores each input global the tests change and frees any controller they installed. Only
    // then does it run the MachineTest teardown.
    void TearDown() override {
        std::fill(std::begin(KeyMatrix), std::end(KeyMatrix), 0xFF);
        JoyType = TJoystick::Cursor;
        MouseType = TMouse::None;
        MouseButton = 0;
        OptIssue2 = 0;
        OptAY48 = 0;
        delete FloppyController;
        FloppyController = nullptr;
        MachineTest::TearDown();
    }
};

// Each zero bit in the high address byte selects a row, and selected rows are ANDed. 0x7F selects
// row 7, 0xFD row 1, and 0xFE row 0, where nothing is pressed. 0x00 selects all rows, so 0x1E AND
// 0x1D gives 0x1C.
TEST_F(Ports, KeyboardRowsByHighAddressLines) {
    BuildMachine<TSp48>(0);
    KeyMatrix[7] = 0xFE; // SPACE
    KeyMatrix[1] = 0xFD; // S
    TStates = 1000;
    EXPECT_EQ(Machine->InPort(0x7FFE) & 0x1F, 0x1E);
    EXPECT_EQ(Machine->InPort(0xFDFE) & 0x1F, 0x1D);
    EXPECT_EQ(Machine->InPort(0xFEFE) & 0x1F, 0x1F);
    EXPECT_EQ(Machine->InPort(0x00FE) & 0x1F, 0x1C) << "all rows ANDed";
}

struct IssueCase {
    const char* Name;
    uint8_t optIssue2;
    uint8_t out;
    uint8_t bit6;
};

class EarByIssue : public Ports, public ::testing::WithParamInterface<IssueCase> {};

// On issue 3 only the EAR output bit 0x10 raises input bit 6. On issue 2 the MIC bit 0x08 raises
// it too.
TEST_P(EarByIssue, OutputBitsSetTheEarInput) {
    OptIssue2 = GetParam().optIssue2;
    BuildMachine<TSp48>(0);
    TStates = 1000;
    Machine->OutPort(0xFE, GetParam().out);
    EXPECT_EQ(Machine->InPort(0xFE) & 0x40, GetParam().bit6);
}

INSTANTIATE_TEST_SUITE_P(Issues, EarByIssue,
                         ::testing::Values(IssueCase{"Issue3EarSetsIt", 0, 0x10, 0x40},
                                           IssueCase{"Issue3MicLeavesItLow", 0, 0x08, 0x00},
                                           IssueCase{"Issue3NeitherLeavesItLow", 0, 0x00, 0x00},
                                           IssueCase{"Issue2MicSetsIt", 1, 0x08, 0x40},
                                           IssueCase{"Issue2EarSetsIt", 1, 0x10, 0x40},
                                           IssueCase{"Issue2NeitherLeavesItLow", 1, 0x00, 0x00}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A playing tape owns the EAR input: the output bits leave it alone, and its level sounds
// through the MIC bit.
struct TapeOutCase {
    const char* Name;
    uint8_t ear, out, level;
};

class EarWhileTapePlays : public Ports, public ::testing::WithParamInterface<TapeOutCase> {};

TEST_P(EarWhileTapePlays, OutputKeepsTheTapeLevelAndSoundsIt) {
    BuildMachine<TSp48>(0);
    const int32_t rate = SampleRate;
    SampleRate = 44100;
    OptFastLoad = false;
    // A TAP block is a two-byte little-endian length followed by its bytes, so this is one block
    // of two bytes.
    CurrentTape = MakeTape("t.tap", TStream({2, 0, 0xFF, 0xFF})); // one block: an empty TAP is refused
    CurrentTape->Play();
    EarMask = GetParam().ear;
    TStates = 1000;
    Machine->OutPort(0xFE, GetParam().out);
    // The OUT leaves EarMask as the tape set it.
    EXPECT_EQ(EarMask, GetParam().ear);
    EXPECT_EQ(BeeperLevel, GetParam().level);
    CurrentTape.reset();
    OptFastLoad = true;
    SampleRate = rate;
}

// The beeper level is 0x20 when the tape level differs from the MIC bit, and it gains 0x40 from
// the EAR bit. So high tape with EAR gives 0x60, and high tape with MIC gives 0.
INSTANTIATE_TEST_SUITE_P(Levels, EarWhileTapePlays,
                         ::testing::Values(TapeOutCase{"LowTape", 0xBF, 0x00, 0x00},
                                           TapeOutCase{"HighTape", 0xFF, 0x00, 0x20},
                                           TapeOutCase{"HighTapeAndMic", 0xFF, 0x08, 0x00},
                                           TapeOutCase{"LowTapeAndMic", 0xBF, 0x08, 0x20},
                                           TapeOutCase{"HighTapeAndEar", 0xFF, 0x10, 0x60}),
                         [](const auto& info) { return std::string(info.param.Name); });

// On the +3 the EAR input reads high even with all output bits clear.
TEST_F(Ports, IssueModeZeroAlwaysReadsEarHigh) {
    BuildMachine<TSp_Ams>(3);
    Machine->OutPort(0xFE, 0x00);
    EXPECT_EQ(Machine->InPort(0xFE) & 0x40, 0x40);
}

// At T-state 14336 the unattached port 0x40FF returns the first display byte of page 5. Four
// T-states later it returns 0xFF.
TEST_F(Ports, Spectrum48UndecodedReadGivesTheFloatingBus) {
    BuildMachine<TSp48>(0);
    RamPages[5][0] = 0x3C;
    TStates = 14336;
    EXPECT_EQ(Machine->InPort(0x40FF), 0x3C);
    TStates = 14340;
    EXPECT_EQ(Machine->InPort(0x40FF), 0xFF);
}

// Without OptAY48 the 48K ignores the AY select and data ports. After the option is set, the
// machine is rebuilt. Register 7 then takes the written value and reads it back through 0xFFFD.
TEST_F(Ports, Spectrum48AYOnlyWithTheOption) {
    BuildMachine<TSp48>(0);
    AYRegs[7] = 0x11;
    Machine->OutPort(0xFFFD, 7);
    Machine->OutPort(0xBFFD, 0x3F);
    EXPECT_EQ(AYRegs[7], 0x11);
    OptAY48 = 1;
    BuildMachine<TSp48>(0);
    Machine->OutPort(0xFFFD, 7);
    Machine->OutPort(0xBFFD, 0x3F);
    EXPECT_EQ(AYRegs[7], 0x3F);
    EXPECT_EQ(Machine->InPort(0xFFFD), 0x3F);
}

// Port 0x1F reads 0. The byte written at address 0x00FE masks the OUT to port 0xFE, so 0x07 AND
// 0x03 gives border 3.
TEST_F(Ports, InvesMasksEvenPortWritesAndReadsZeroOnA5) {
    BuildMachine<TSpInves>(0);
    EXPECT_EQ(Machine->InPort(0x1F), 0x00);
    ContendedWrite(0x00FE, 0x03);
    Machine->OutPort(0xFE, 0x07);
    EXPECT_EQ(BorderColour, 3);
    EXPECT_EQ(Machine->InPort(0x40FF), 0xFF) << "no floating bus";
}

// Reading 0x7FFD acts as a write of 0xFF. That puts page 7 in slot 3, the screen in page 7 and ROM
// 1 in slot 0. Bit 5 locks the port, so the next write is dropped.
TEST_F(Ports, Spectrum128ReadOfPagingPortLocksIt) {
    BuildMachine<TSp128>(1);
    Machine->InPort(0x7FFD);
    EXPECT_EQ(Port7FFD, 0xFF);
    EXPECT_EQ(ReadPages[3], RamPages[7]);
    EXPECT_EQ(ScreenPage, RamPages[7]);
    EXPECT_EQ(ReadPages[0], RomBanks[1]);
    Machine->OutPort(0x7FFD, 0x00);
    EXPECT_EQ(Port7FFD, 0xFF);
}

TEST_F(Ports, Spectrum128AYAndFloatingBus) {
    BuildMachine<TSp128>(1);
    Machine->OutPort(0xFFFD, 3);
    Machine->OutPort(0xBFFD, 0x0A);
    EXPECT_EQ(Machine->InPort(0xFFFD), 0x0A);
    // Offset 6144 is the first attribute byte. The bus shows it at T-state 14364.
    RamPages[5][6144] = 0x47;
    TStates = 14364 - 2; // the IN sequence reads two T-states on
    EXPECT_EQ(Machine->InPort(0x00FF), 0x47);
    // T-state 1000 lies outside the display fetch, so the read gets 0xFF.
    TStates = 1000;
    EXPECT_EQ(Machine->InPort(0x00FF), 0xFF);
}

// On the +3 the floating bus appears only at 0x0FFD. With no controller installed, 0x2FFD reads
// 0xFF.
TEST_F(Ports, Plus3FloatingBusAtOFFDAndNoControllerOnThePlus2A) {
    BuildMachine<TSp_Ams>(3);
    RamPages[5][0] = 0x81;
    TStates = 14363;
    EXPECT_EQ(Machine->InPort(0x0FFD), 0x81);
    EXPECT_EQ(Machine->InPort(0x2FFD), 0xFF);
    EXPECT_EQ(Machine->InPort(0x40FF), 0xFF) << "no floating bus elsewhere";
}

// 0x2FFD returns the controller's Status, and 0x3FFD reads and writes register 0. Bit 3 of 0x1FFD
// turns DiskMotor on. A reset resets the controller once and stops the motor.
TEST_F(Ports, Plus3ControllerPorts) {
    BuildMachine<TSp_Ams>(3);
    auto* fdc = new RecordingFDC;
    FloppyController = fdc;
    fdc->Status = 0x80;
    EXPECT_EQ(Machine->InPort(0x2FFD), 0x80);
    EXPECT_EQ(Machine->InPort(0x3FFD), 0xA0);
    Machine->OutPort(0x3FFD, 0x4A);
    EXPECT_EQ(fdc->lastIndex, 0);
    EXPECT_EQ(fdc->lastValue, 0x4A);
    Machine->OutPort(0x1FFD, 0x08);
    EXPECT_EQ(DiskMotor, 1);
    Machine->MachineReset();
    EXPECT_EQ(fdc->resets, 1);
    EXPECT_EQ(DiskMotor, 0);
}

// Outside TR-DOS, 0x00FF reads the floating bus, here the display byte 0x66 at T-state 14336.
TEST_F(Ports, ScorpionFFPortsGiveTheFloatingBusOutsideTRDOS) {
    BuildMachine<TSp_Scorp>(1);
    auto* fdc = new RecordingFDC;
    FloppyController = fdc;
    RamPages[5][0] = 0x66;
    TStates = 14336;
    EXPECT_EQ(Machine->InPort(0x00FF), 0x66);
    Machine->PageInTRDOS();
    EXPECT_EQ(Machine->InPort(0x00FF), 0xA7) << "Beta disk register 7";
}

struct BetaCase {
    uint32_t port;
    int index;
};

class BetaDecoding : public Ports, public ::testing::WithParamInterface<BetaCase> {};

// The Beta ports reach the controller only while TR-DOS is paged. 0x1F, 0x3F, 0x5F and 0x7F are
// registers 0 to 3, and 0xFF is register 7, for both writes and reads.
TEST_P(BetaDecoding, RegistersWhileTRDOSIsPaged) {
    BuildMachine<TSp_Penta>(1);
    auto* fdc = new RecordingFDC;
    FloppyController = fdc;
    Machine->OutPort(GetParam().port, 0x55);
    EXPECT_EQ(fdc->lastIndex, -1) << "not while the BASIC ROM is paged";
    Machine->PageInTRDOS();
    Machine->OutPort(GetParam().port, 0x55);
    EXPECT_EQ(fdc->lastIndex, GetParam().index);
    EXPECT_EQ(Machine->InPort(GetParam().port), 0xA0 + GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(Registers, BetaDecoding,
                         ::testing::Values(BetaCase{0x1F, 0}, BetaCase{0x3F, 1}, BetaCase{0x5F, 2},
                                           BetaCase{0x7F, 3}, BetaCase{0xFF, 7}),
                         [](const auto& info) { return "Register" + std::to_string(info.param.index); });

struct JoystickCase {
    const char* Name;
    TJoystick joyType;
    TMouse mouseType;
    uint32_t port;
    uint8_t expected;
};

class Joysticks : public Ports, public ::testing::WithParamInterface<JoystickCase> {};

// KempstonValue and FullerValue are restored at the end because the fixture's TearDown resets only
// JoyType, MouseType and MouseButton of these.
TEST_P(Joysticks, PortValues) {
    BuildMachine<TSp128>(1);
    JoyType = GetParam().joyType;
    MouseType = GetParam().mouseType;
    KempstonValue = 0x0A;
    FullerValue = 0x8B;
    MouseButton = 1;
    MouseDesktopX = 0x90;
    MouseDesktopY = 3;
    TStates = 1000;
    EXPECT_EQ(Machine->InPort(GetParam().port), GetParam().expected);
    KempstonValue = 0;
    FullerValue = 0x8F;
    MouseButton = 0;
}

// A port reads its device's value only when that device is chosen, and 0xFF otherwise. The mouse
// cases read buttons at 0xFADF, X at 0xFBDF and Y at 0xFFDF.
INSTANTIATE_TEST_SUITE_P(
    Devices, Joysticks,
    ::testing::Values(
        JoystickCase{"KempstonReadsItsValue", TJoystick::Kempston, TMouse::None, 0x1F, 0x0A},
        JoystickCase{"KempstonPortIdleWithoutKempston", TJoystick::Cursor, TMouse::None, 0x1F, 0xFF},
        JoystickCase{"FullerReadsItsValue", TJoystick::Fuller, TMouse::None, 0x7F, 0x8B},
        JoystickCase{"FullerPortIdleWithoutFuller", TJoystick::Kempston, TMouse::None, 0x7F, 0xFF},
        JoystickCase{"KempstonMouseButtons", TJoystick::Cursor, TMouse::KempstonMouse, 0xFADF, 0xFD},
        JoystickCase{"KempstonMouseX", TJoystick::Cursor, TMouse::KempstonMouse, 0xFBDF, 0x20},
        JoystickCase{"KempstonMouseY", TJoystick::Cursor, TMouse::KempstonMouse, 0xFFDF, 0xFA}),
    [](const auto& info) { return std::string(info.param.Name); });

// With an identity mouse map the gun points at character column 3, row 2, whose attribute is at
// 6144 + 2 × 32 + 3. The held trigger reads bit 0 low. Bit 2 reads 0 over white paper and 1 over
// black. Port 0xFEFE has A12 high, so neither bit reads low there.
TEST_F(Ports, GunStickTriggerAndLight) {
    BuildMachine<TSp48>(0);
    MouseType = TMouse::GunStick;
    MouseButton = 1;
    for (int n = 0; n < MouseMapSize; ++n) MouseXMap[n] = MouseYMap[n] = n;
    MouseX = PaperLeft + 8 * 3;
    MouseY = PaperTop + 8 * 2;
    RamPages[5][6144 + 2 * 32 + 3] = 0x38; // paper white
    TStates = 1000;
    EXPECT_EQ(Machine->InPort(0xEFFE) & 0x05, 0x00);
    RamPages[5][6144 + 2 * 32 + 3] = 0x00;
    EXPECT_EQ(Machine->InPort(0xEFFE) & 0x05, 0x04);
    EXPECT_EQ(Machine->InPort(0xFEFE) & 0x05, 0x05) << "only with A12 = 0";
}

} // namespace
