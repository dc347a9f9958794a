// The tape deck: the inserted tape, plugged into the ULA's EAR input, the tape options and the
// commands of the "Cinta" menu.
//
// The emulation thread reaches the deck only through TapePortRead (inside a port read, through
// ULA/EarInput.h); the main thread inserts and ejects with the emulation halted, while Play and
// Stop may come from the tool bar as the frames run (they write only a few fields).
//
// Deck.cpp: the port read with auto play, and the commands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "Cintas/Cinta.h"
#include "Comun_S_C/Host.h"
#include "ULA/EarInput.h"

// The slot the inserted tape sits in: it owns the tape and, while one is in, plugs the deck into
// the ULA's EAR input, however the tape came in (a command, a snapshot, a test).
class TTapeSlot {
public:
    TTapeSlot& operator=(std::unique_ptr<TCinta> tape);
    TTapeSlot& operator=(std::nullptr_t) { return *this = std::unique_ptr<TCinta>(); }
    void reset() { *this = nullptr; }
    TCinta* get() const { return Tape.get(); }
    TCinta* operator->() const { return Tape.get(); }
    TCinta& operator*() const { return *Tape; }
    explicit operator bool() const { return Tape != nullptr; }
    bool operator==(std::nullptr_t) const { return Tape == nullptr; }

private:
    std::unique_ptr<TCinta> Tape;
};

inline TTapeSlot CurrentTape;

inline bool OptFastLoad = true;   // trap the ROM loader and run unpaced while the tape plays
inline bool OptAutoPlay = true;   // a loader polling the EAR bit starts the tape
inline bool OptAutoRewind = true; // the end of the tape (or a user stop) rewinds to block 0
// Run unpaced while the tape plays also without the trap, so that a loader reading the edges
// (a turbo loader, a sampled recording) loads at full speed too. Off unless the host asks: the
// runner runs unpaced anyway and keeps the frames' sound.
inline bool OptFullSpeedTape = false;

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
