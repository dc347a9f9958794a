/*
 * Bare register file: writes are stored unmasked and unlogged; reset, relog and rendering do
 * nothing.
 */
#include "AY/AY.h"

void AYSelect(uint8_t value) { AYRegister = value & 0x0F; }
void AYWrite(uint8_t value) { AYRegs[AYRegister] = value; }
uint8_t AYRead() { return AYRegs[AYRegister]; }
void AYReset() {}
void AYRelog() {}
void AYRenderFrame() {}
