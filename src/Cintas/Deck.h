// The tape deck: the inserted tape, the EAR input the ULA port read sees, the tape options and
// the commands of the "Cinta" menu.
//
// The emulation thread reaches the deck only through TapePortRead (inside a port read); the
// main thread inserts and ejects with the emulation halted, while Play and Stop may come from
// the tool bar as the frames run (they write only a few fields).
//
// Deck.cpp: the port read with auto play, and the commands.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Cintas/Cinta.h"

// ANDed into every ULA port read; bit 6 is the EAR level (0xBF low, 0xFF high).
inline uint8_t EarMask = 0xBF;

inline std::unique_ptr<TCinta> CurrentTape;

inline bool OptFastLoad = true;   // trap the ROM loader and run unpaced while the tape plays
inline bool OptAutoPlay = true;   // a loader polling the EAR bit starts the tape
inline bool OptAutoRewind = true; // the end of the tape (or a user stop) rewinds to block 0

// Seams the host fills; unset ones do nothing.
// The tape was inserted, ejected, started or stopped: repaint the status bar's tape picture and
// enable "Reproducir" / "Detener" / "Extraer" / "Navegar" to match CurrentTape.
inline void (*TapeStateChanged)() = nullptr;

// Called by the ULA port read (address bit 0 = 0) before EarMask is applied: advances a playing
// tape, or runs the auto-play check on an inserted one.
void TapePortRead();

// "Introducir" of a tape already read (Medios/Abrir.h reads it by the file name): replaces
// CurrentTape.
void InsertTapeImage(std::unique_ptr<TCinta> tape);
// "Extraer".
void EjectTape();
// "Reproducir" and "Detener" (a user stop counts as the end, so auto rewind applies).
void PlayTape();
void StopTape();
