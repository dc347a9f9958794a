// The port decoding every machine has. Decoding is partial: each device looks at a few address
// bits only, so one access may reach several devices.
#include "AY/Beeper.h"
#include "Cintas/Deck.h"
#include "Discos/FDC.h"
#include "HD/HD.h"
#include "ULA/Input.h"
#include "ULA/Machine.h"
#include "ULA/Memory.h"
#include "ULA/Screen.h"

namespace {

// The Beta disk registers answer at 0x1F, 0x3F, 0x5F, 0x7F and 0xFF while TR-DOS (or the
// Scorpion's service ROM in bank 2) is paged in.
bool BetaDecoded(uint32_t port) {
    return (TRDOSPaged || ReadPages[0] == RomBanks[2]) && (port & 0x1F) == 0x1F && FloppyController;
}
int BetaRegister(uint32_t port) { return (port & 0xFF) >> 5; }

bool IdeDecoded(uint32_t port) { return (port & 0x10) == 0 && HardDisk; }
int IdeRegister(uint32_t port) { return ((port >> 8) & 1) + 2 * ((port >> 12) & 1) + 4 * ((port >> 13) & 1); }

// With no tape playing, the EAR input follows the ULA port's output bits as the board's issue
// wires them: issue 3 sees only the speaker bit, issue 2 the speaker or MIC bit.
uint8_t EarFromOutput(uint8_t v) {
    switch (IssueMode) {
    case 1: return (v & 0x10) ? 0xFF : 0xBF;
    case 2: return (v & 0x18) ? 0xFF : 0xBF;
    default: return 0xFF;
    }
}

// GunStick on the ULA port: trigger on bit 0, light seen on bit 2 when the cell under the
// pointer is bright enough (ink or paper white).
uint8_t GunStick(uint8_t result) {
    result &= ~0x01;
    const int32_t x = MouseXMap[MouseX & (MouseMapSize - 1)] - PaperLeft;
    const int32_t y = MouseYMap[MouseY & (MouseMapSize - 1)] - PaperTop;
    if (x >= 0 && x < 256 && y >= 0 && y < 192) {
        const uint8_t a = ScreenPage[LineAttrOffset[y] + x / 8];
        if ((a & 7) == 7 || (a & 0x38) == 0x38) result &= ~0x04;
    }
    return result;
}

uint8_t KempstonMouse(uint32_t port, uint8_t result) {
    switch ((port >> 8) & 0xFF) {
    case 0xFA: return MouseButton ? 0xFD : 0xFF;
    case 0xFB: return static_cast<uint8_t>(2 * MouseDesktopX);
    case 0xFF: return static_cast<uint8_t>(-2 * MouseDesktopY);
    default: return result;
    }
}

} // namespace

void TSp::OutPort(uint32_t port, uint8_t v) {
    if ((port & 1) == 0) {
        PortFE = v;
        BorderChange(v);
        uint8_t m = v & 0x18; // bit 4 speaker, bit 3 MIC
        // A playing tape owns the EAR input, and its level sounds through the MIC bit.
        if (CurrentTape && CurrentTape->Playing)
            m ^= (EarMask & 0x40) >> 3;
        else
            EarMask = EarFromOutput(v);
        // The Inves+ speaker sounds speaker XOR MIC.
        if (IsInves) m = (m ^ (m << 1)) & 0x10;
        BeeperChange(static_cast<uint8_t>(m << 2));
    }
    if (IdeDecoded(port)) HardDisk->WriteRegister(IdeRegister(port), v);
    if (BetaDecoded(port)) FloppyController->WriteRegister(BetaRegister(port), v);
}

uint8_t TSp::ReadPort(uint32_t port) {
    if (BetaDecoded(port)) {
        BusPending = 0;
        return FloppyController->ReadRegister(BetaRegister(port));
    }
    uint8_t result = 0xFF;
    BusPending = 1;
    if ((port & 1) == 0) {
        // Each address line A8 to A15 held low selects one keyboard half-row.
        for (int row = 0; row < 8; ++row)
            if ((port & (0x100u << row)) == 0) result &= KeyMatrix[row];
        if (MouseType == TMouse::GunStick && (port & 0x1000) == 0 && MouseButton) result = GunStick(result);
        TapePortRead();
        result &= EarMask;
        BusPending = 0;
    }
    if (IdeDecoded(port)) {
        result = HardDisk->ReadRegister(IdeRegister(port));
        BusPending = 0;
    }
    if ((port & 0x20) == 0) {
        if (JoyType == TJoystick::Kempston) {
            result = KempstonValue;
            BusPending = 0;
        }
        if (MouseType == TMouse::KempstonMouse) {
            result = KempstonMouse(port, result);
            BusPending = 0;
        }
    }
    if ((port & 0x80) == 0 && JoyType == TJoystick::Fuller) {
        result = FullerValue;
        BusPending = 0;
    }
    return result;
}
