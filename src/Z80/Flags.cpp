#include "Z80/Flags.h"

#include "Z80/Z80.h"

void BuildFlagTables() {
    for (int v = 0; v < 256; ++v) {
        const uint8_t inc = static_cast<uint8_t>(v + 1), dec = static_cast<uint8_t>(v - 1);
        int ones = 0;
        for (int b = 0; b < 8; ++b) ones += v >> b & 1;
        ParityFlags[v] = (ones & 1) ? 0 : FlagPV;
        SZ53[v] = v & (FlagS | Flags53);
        SZ53P[v] = SZ53[v] | ParityFlags[v];
        IncFlags[v] = (inc & (FlagS | Flags53)) | ((inc & 0x0F) == 0 ? FlagH : 0) | (v == 0x7F ? FlagPV : 0);
        DecFlags[v] =
            (dec & (FlagS | Flags53)) | ((dec & 0x0F) == 0x0F ? FlagH : 0) | (v == 0x80 ? FlagPV : 0) | FlagN;
    }
    SZ53[0] |= FlagZ;
    SZ53P[0] |= FlagZ;
    IncFlags[0xFF] |= FlagZ;
    DecFlags[0x01] |= FlagZ;
}

// The correction is 6 for the low digit and 0x60 for the high one, added after an addition and
// subtracted after a subtraction. The carry only ever stays or becomes set (a decimal borrow out
// of the low digit does not set it), and H tells whether the low digit carried or borrowed.
void Daa() {
    const uint8_t a = A(), f = F();
    const bool lowStep = (a & 0x0F) > 9 || (f & FlagH);
    const bool highStep = a > 0x99 || (f & FlagC);
    const uint8_t correction = (lowStep ? 0x06 : 0) | (highStep ? 0x60 : 0);
    uint8_t h;
    if (f & FlagN) {
        h = ((f & FlagH) && (a & 0x0F) < 6) ? FlagH : 0;
        A() = static_cast<uint8_t>(a - correction);
    } else {
        h = (a & 0x0F) > 9 ? FlagH : 0;
        A() = static_cast<uint8_t>(a + correction);
    }
    F() = SZ53P[A()] | h | (f & FlagN) | (highStep ? FlagC : 0);
    MarkFlags();
}
