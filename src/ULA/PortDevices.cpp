#include "ULA/PortDevices.h"

#include "HD/HD.h"
#include "ULA/Beeper.h"
#include "ULA/EarInput.h"
#include "ULA/FDC.h"
#include "ULA/Input.h"
#include "ULA/MachineState.h"
#include "ULA/Memory.h"
#include "ULA/Screen.h"

// With no tape playing, the EAR input follows the ULA port's output bits as the board's issue
// wires them: issue 3 sees only the speaker bit, issue 2 the speaker or MIC bit.
uint8_t EarFromOutput(uint8_t v) {
    switch (IssueMode) {
    case 1: return (v & 0x10) ? 0xFF : 0xBF;
    case 2: return (v & 0x18) ? 0xFF : 0xBF;
    default: return 0xFF;
    }
}

namespace {

// The ULA port, at every even address: the keyboard half-rows and the EAR input in, the border,
// the speaker and the MIC out.
class TUlaPort final : public TPortDevice {
public:
    void Write(uint32_t port, uint8_t v) override {
        if ((port & 1) != 0) return;
        PortFE = v;
        BorderChange(v);
        uint8_t m = v & 0x18; // bit 4 speaker, bit 3 MIC
        // A playing tape drives the EAR input, and its level sounds through the MIC bit.
        if (EarInput && EarInput->Driving())
            m ^= (EarMask & 0x40) >> 3;
        else
            EarMask = EarFromOutput(v);
        // The Inves+ speaker sounds speaker XOR MIC.
        if (IsInves) m = (m ^ (m << 1)) & 0x10;
        BeeperChange(static_cast<uint8_t>(m << 2));
    }
    bool Read(uint32_t port, uint8_t& value) override {
        if ((port & 1) != 0) return false;
        // Each address line A8 to A15 held low selects one keyboard half-row.
        for (int row = 0; row < 8; ++row)
            if ((port & (0x100u << row)) == 0) value &= KeyMatrix[row];
        if (EarInput) EarInput->PortRead();
        value &= EarMask;
        return true;
    }
};

// GunStick on the ULA port (A12 low): trigger on bit 0, light seen on bit 2 when the cell under
// the pointer is bright enough (ink or paper white).
class TGunStick final : public TPortDevice {
public:
    void Write(uint32_t, uint8_t) override {}
    bool Read(uint32_t port, uint8_t& value) override {
        if ((port & 1) != 0 || (port & 0x1000) != 0 || MouseType != TMouse::GunStick || !MouseButton) return false;
        value &= ~0x01;
        const int32_t x = MouseXMap[MouseX & (MouseMapSize - 1)] - PaperLeft;
        const int32_t y = MouseYMap[MouseY & (MouseMapSize - 1)] - PaperTop;
        if (x >= 0 && x < 256 && y >= 0 && y < 192) {
            const uint8_t a = ScreenPage[LineAttrOffset[y] + x / 8];
            if ((a & 7) == 7 || (a & 0x38) == 0x38) value &= ~0x04;
        }
        return true;
    }
};

// The IDE interface: A4 low, the register from A8, A12 and A13.
class TIdePorts final : public TPortDevice {
public:
    void Write(uint32_t port, uint8_t v) override {
        if (Decoded(port)) HardDisk->WriteRegister(Register(port), v);
    }
    bool Read(uint32_t port, uint8_t& value) override {
        if (!Decoded(port)) return false;
        value = HardDisk->ReadRegister(Register(port));
        return true;
    }

private:
    static bool Decoded(uint32_t port) { return (port & 0x10) == 0 && HardDisk; }
    static int Register(uint32_t port) {
        return ((port >> 8) & 1) + 2 * ((port >> 12) & 1) + 4 * ((port >> 13) & 1);
    }
};

// The Kempston joystick: A5 low.
class TKempstonJoystick final : public TPortDevice {
public:
    void Write(uint32_t, uint8_t) override {}
    bool Read(uint32_t port, uint8_t& value) override {
        if ((port & 0x20) != 0 || JoyType != TJoystick::Kempston) return false;
        value = KempstonValue;
        return true;
    }
};

// The Kempston mouse: A5 low, buttons at xxFA, X at xxFB, Y at xxFF by the high byte.
class TKempstonMouse final : public TPortDevice {
public:
    void Write(uint32_t, uint8_t) override {}
    bool Read(uint32_t port, uint8_t& value) override {
        if ((port & 0x20) != 0 || MouseType != TMouse::KempstonMouse) return false;
        switch ((port >> 8) & 0xFF) {
        case 0xFA: value = MouseButton ? 0xFD : 0xFF; break;
        case 0xFB: value = static_cast<uint8_t>(2 * MouseDesktopX); break;
        case 0xFF: value = static_cast<uint8_t>(-2 * MouseDesktopY); break;
        default: break;
        }
        return true;
    }
};

// The Fuller joystick: A7 low.
class TFullerJoystick final : public TPortDevice {
public:
    void Write(uint32_t, uint8_t) override {}
    bool Read(uint32_t port, uint8_t& value) override {
        if ((port & 0x80) != 0 || JoyType != TJoystick::Fuller) return false;
        value = FullerValue;
        return true;
    }
};

class TBetaDiskPorts final : public TPortDevice {
public:
    void Write(uint32_t port, uint8_t v) override {
        if (Decoded(port)) FloppyController->WriteRegister(Register(port), v);
    }
    bool Read(uint32_t port, uint8_t& value) override {
        if (!Decoded(port)) return false;
        value = FloppyController->ReadRegister(Register(port));
        return true;
    }

private:
    static bool Decoded(uint32_t port) {
        return (TRDOSPaged || ReadPages[0] == RomBanks[2]) && (port & 0x1F) == 0x1F && FloppyController;
    }
    static int Register(uint32_t port) { return (port & 0xFF) >> 5; }
};

// A1 low, A15 and A14 low; A13 set, A12 picks status (0) or data (1).
class TPlus3DiskPorts final : public TPortDevice {
public:
    void Write(uint32_t port, uint8_t v) override {
        if (Decoded(port) == Data) FloppyController->WriteRegister(0, v);
    }
    bool Read(uint32_t port, uint8_t& value) override {
        switch (Decoded(port)) {
        case Status: value = FloppyController->Status; return true;
        case Data: value = FloppyController->ReadRegister(0); return true;
        default: return false;
        }
    }

private:
    enum TRegister { None, Status, Data };
    static TRegister Decoded(uint32_t port) {
        if ((port & 0xE002) != 0x2000 || !FloppyController) return None;
        return (port & 0x1000) ? Data : Status;
    }
};

TUlaPort UlaPort;
TGunStick GunStick;
TIdePorts IdePorts;
TKempstonJoystick KempstonJoystick;
TKempstonMouse KempstonMouse;
TFullerJoystick FullerJoystick;
TBetaDiskPorts BetaDisk;
TPlus3DiskPorts Plus3Disk;

} // namespace

std::vector<TPortDevice*> CommonPortDevices() {
    return {&UlaPort, &GunStick, &IdePorts, &KempstonJoystick, &KempstonMouse, &FullerJoystick};
}

TPortDevice& BetaDiskPorts() { return BetaDisk; }
TPortDevice& Plus3DiskPorts() { return Plus3Disk; }
