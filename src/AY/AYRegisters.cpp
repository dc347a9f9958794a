#include "AY/AY.h"

#include "AY/Sound.h"
#include "ULA/Input.h"
#include "ULA/MachineState.h"
#include "Z80/Z80State.h"

namespace {

// The bits each register keeps: 4-bit coarse tone periods and envelope shape, 5-bit noise period
// and volumes (bit 4 is the envelope mode), 8 bits elsewhere.
constexpr uint8_t RegisterMask[16] = {0xFF, 0x0F, 0xFF, 0x0F, 0xFF, 0x0F, 0x1F, 0xFF,
                                      0x1F, 0x1F, 0x1F, 0xFF, 0xFF, 0x0F, 0xFF, 0xFF};

constexpr uint8_t PortAOutput = 0x40; // register 7 bit 6

void Append(int32_t tstates, uint8_t reg, uint8_t value) { AYLog[AYLogCount++] = {tstates, reg, value}; }

void LogWrite(uint8_t reg, uint8_t value) {
    // Frames without sound work never replay the log; rather than let it grow with writes whose
    // T-states belong to frames long gone, drop them and restart from the register file.
    if (!SoundOn) {
        AYLogStale = 1;
        return;
    }
    if (AYLogStale || AYLogCount == AYLogSize) AYRestartLog();
    Append(TStates, reg, value);
}

} // namespace

void AYSelect(uint8_t value) { AYRegister = value & 0x0F; }

void AYWrite(uint8_t value) {
    const uint8_t v = value & RegisterMask[AYRegister];
    if (AYRegister == 14 && (AYRegs[7] & PortAOutput)) AYRegs[16] = v;
    if (SampleRate != 0 && AYRegister <= 13) LogWrite(AYRegister, v);
    AYRegs[AYRegister] = v;
}

uint8_t AYRead() {
    if (AYRegister != 14) return AYRegs[AYRegister];
    if (MouseType == TMouse::LightGun && LightGunInput) AYRegs[16] = LightGunInput();
    return (AYRegs[7] & PortAOutput) ? AYRegs[14] & AYRegs[16] : AYRegs[16];
}

void AYReset() {
    AYRegister = 0;
    for (int r = 0; r < 14; ++r) AYRegs[r] = 0;
    AYRegs[14] = AYRegs[15] = AYRegs[16] = 0xFF;
    AYResetGenerator();
    AYLogCount = 0;
    AYLogStale = 0;
}

void AYRelog() {
    if (SampleRate == 0) return;
    AYClock = 0;
    AYLogCount = 0;
    AYLogStale = 0;
    const uint8_t selected = AYRegister;
    for (uint8_t r = 0; r < 14; ++r) {
        AYRegister = r;
        AYWrite(AYRegs[r]);
    }
    AYRegister = selected;
}

void AYRestartLog() {
    AYLogCount = 0;
    AYLogStale = 0;
    for (uint8_t r = 0; r < 14; ++r) Append(0, r, AYRegs[r]);
}
