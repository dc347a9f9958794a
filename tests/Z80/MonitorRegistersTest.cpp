// The registers as the monitor and the runner show and edit them.
#include "Z80/MonitorRegisters.h"
#include "Harness.h"

namespace {

using MonitorRegisters = Z80Test;

TEST_F(MonitorRegisters, EveryRegisterRoundTripsWithTheUpperHalfClear) {
    for (int i = 0; i < RegisterCount; ++i) {
        const auto r = static_cast<TRegister>(i);
        // With i = 1 the value is 0x9211 and with i = 8 it is 0x10988, which the cast cuts to
        // 0x0988, so every value written stays within 16 bits.
        const uint16_t value = static_cast<uint16_t>(0x8100 + 0x1111 * i);
        SetRegisterValue(r, value);
        EXPECT_EQ(RegisterValue(r), value) << RegisterNames[i];
    }
    // After the writes, each cell of the register file must still hold a plain 16-bit value.
    for (uint32_t cell : {Z80.AF, Z80.BC, Z80.DE, Z80.HL, Z80.IX, Z80.IY, Z80.PC, Z80.SP, Z80.AltAF,
                          Z80.AltBC, Z80.AltDE, Z80.AltHL})
        EXPECT_LT(cell, 0x10000u);
}

TEST_F(MonitorRegisters, AFShowsAHighThoughTheFileKeepsItLow) {
    Z80.AF = 0x44FF; // A = FF, F = 44
    // Shown with A in the high byte: 0x44FF in the cell reads back as 0xFF44.
    EXPECT_EQ(RegisterValue(TRegister::AF), 0xFF44);
    SetRegisterValue(TRegister::AltAF, 0x1281);
    // Writing swaps the bytes the same way: shown 0x1281 is kept as 0x8112.
    EXPECT_EQ(Z80.AltAF, 0x8112u);
}

TEST_F(MonitorRegisters, IRShowsBit7OfRAsLastLoadedAndSetsR7) {
    Z80.I = 0x3F;
    Z80.R = 0x05;
    Z80.R7 = 0x80;
    // The low byte joins R's lower seven bits with R7's bit 7: 0x05 and 0x80 give 0x85. Likewise
    // 0xFF and 0x00 give 0x7F.
    EXPECT_EQ(RegisterValue(TRegister::IR), 0x3F85);
    Z80.R = 0xFF;
    Z80.R7 = 0x00;
    EXPECT_EQ(RegisterValue(TRegister::IR), 0x3F7F);
    SetRegisterValue(TRegister::IR, 0x1281);
    EXPECT_EQ(Z80.I, 0x12);
    EXPECT_EQ(Z80.R, 0x81);
    // A write stores the whole low byte in both R and R7.
    EXPECT_EQ(Z80.R7, 0x81);
}

TEST_F(MonitorRegisters, TheReportNamesEveryRegisterAndTheInterruptState) {
    Z80.PC = 0x02BF;
    Z80.IM = 1;
    Z80.IFF1 = 1;
    const std::string report = RegisterReport();
    EXPECT_NE(report.find("PC=02BF"), std::string::npos);
    EXPECT_NE(report.find("AF'=0000"), std::string::npos);
    EXPECT_NE(report.find("IM=1 IFF1=1 IFF2=0 HALT=0"), std::string::npos);
}

} // namespace
