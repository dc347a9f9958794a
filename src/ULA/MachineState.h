// Global machine state that outlives any one machine object: model, frame timing, paging
// latches and the flags the machine classes set at construction. Snapshots save and restore
// the latches; the hot path reads the rest directly.
#pragma once

#include <cstdint>

inline uint8_t ModelIndex = 1; // 0 to 19, the order of the "Modelo" menu
inline uint8_t ModelLoaded = 0;
inline int32_t FrameTStates = 69888;
inline int32_t LineTStates = 224;
inline int32_t DisplayStart = 14336;
inline int32_t DisplayEnd = 57344;
inline int32_t RamKB = 48;

inline uint8_t* Rom48Page = nullptr;  // the bank holding the 48K BASIC ROM of this model
inline uint8_t* ScreenPage = nullptr; // the RAM page the ULA displays

inline uint8_t PortFE = 0;
inline uint8_t Port7FFD = 0;
inline uint8_t Port1FFD = 0;
inline uint8_t BorderColour = 0;
inline uint8_t IssueMode = 2;
inline uint8_t AYPresent = 0;
inline uint8_t ChipType = 0;
inline uint8_t BetaEnabled = 0;
inline uint8_t TRDOSPaged = 0;

// The machine sits where its reset left it (the 48K prompt, a model's start-up menu, the TR-DOS
// prompt): no key pressed, no snapshot loaded and no tape played since. Automatic loading only
// resets such a machine; one in the middle of a program just gets the medium.
inline bool UntouchedSinceReset = false;
