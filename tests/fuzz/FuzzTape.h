// What the tape fuzz targets share: the feed of one input to a tape format, and small seeds.
//
// The input is built into a tape of the format, its block list and preview are taken, and it is
// played for a bounded number of T-states with the EAR port read every few hundred, twice: at
// the ROM loader's edge routine (so blocks meet the fast-load trap) and from other code, with
// flow blocks, pauses and the end of the tape on the way. The format errors the constructors are
// meant to throw are caught; anything else is a finding.
#pragma once

#include <string>
#include <vector>

#include "Cintas/Deck.h"
#include "FuzzReader.h"
#include "Medios/Abrir.h"
#include "ULA/MachineState.h"

constexpr int32_t FuzzReadStep = 300;        // T-states between two port reads
constexpr int32_t FuzzPlayTStates = 1 << 21; // about 0.6 s of tape per play: flow blocks take none

inline void FuzzPlay(TCinta& tape, bool atRomEdge) {
    OptAutoRewind = false;
    Z80.PC = atRomEdge ? 0x05F3 : 0x8000;
    Z80.SP = 0xFF00;
    PlainWrite(0xFF00, 0x6F), PlainWrite(0xFF01, 0x05); // the ROM loader's call of its edge routine
    Z80.DE = 0x0100, Z80.IX = 0x8000;
    tape.Play();
    for (int32_t t = 0; t < FuzzPlayTStates && tape.Playing; t += FuzzReadStep) {
        TapeClock += FuzzReadStep;
        TapePortRead();
        if (!tape.Playing && tape.BlockIndex < tape.BlockList.Count()) tape.Play();
        Z80.PC = atRomEdge ? 0x05F3 : 0x8000;
    }
}

inline void FuzzTape(const std::string& fileName, const uint8_t* data, size_t size) {
    try {
        CurrentTape = MakeTape(fileName, TStream(std::vector<uint8_t>(data, data + size)));
    } catch (const TFormatError&) {
        return;
    }
    CurrentTape->LoadingScreen();
    FuzzPlay(*CurrentTape, true);
    CurrentTape->GoToBlock(CurrentTape->BlockList.Count() / 2);
    FuzzPlay(*CurrentTape, false);
    CurrentTape.reset();
}
