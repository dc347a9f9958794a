// The AY-3-8912 sound chip: register side for the port map, and the frame's rendering.
#pragma once

#include <cstdint>

inline uint8_t AYRegs[16];
inline uint8_t AYRegister = 0; // the selected register

void AYSelect(uint8_t value);
void AYWrite(uint8_t value);
uint8_t AYRead();
void AYReset();
void AYRelog();
void AYRenderFrame();
