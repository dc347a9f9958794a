// User options that the machine construction and the port map read (set by the options dialog
// and the settings file; the runner sets them from its command line).
#pragma once

#include <cstdint>

inline uint8_t OptAY48 = 0;   // "AY en 48Kb (128+fuller)": the AY on the 48K models
inline uint8_t OptIssue2 = 0; // "Issue 2": EAR input of an issue 2 board
inline uint8_t OptBeta = 0;   // "Betadisk": the Beta disk interface on the models that can take it
inline char OptFireKey = 0;   // "Tecla disparo": a letter that is also the joystick's fire, 0 none
