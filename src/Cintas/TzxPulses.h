// The TZX blocks that store their signal as pulse lengths rather than as bytes of one fixed
// encoding: 0x18, a CSW recording, and 0x19, generalized data (a pilot of run-length coded
// symbols, then data symbols of a few bits each, every symbol a short list of pulses).
//
// A block is set up from its bytes, from the 32-bit length after the id, and then gives one
// pulse at a time; nothing is expanded in memory but a Z-RLE recording's counts, which are
// bounded. Every size the layout gives is checked against the block before the first pulse
// (a block that does not fit is refused whole), and every symbol index as it is read (a bad one
// ends the block there).
#pragma once

#include <cstdint>
#include <vector>

// What the EAR level does as a pulse begins. The player keeps the level a pulse is played at
// and flips it when the pulse ends, so Edge leaves it alone.
enum class TPulseStart : uint8_t { Edge, Keep, Low, High };

struct TPulse {
    int32_t Length = 0; // T-states
    TPulseStart Start = TPulseStart::Edge;
};

class TPulseBlock {
public:
    // What one step of Next gave.
    enum class TStep : uint8_t { Pulse, Nothing, End };

    // block: the bytes after the id, size of them (the length field included). False when the
    // block is to be passed over: too short for its own layout, a rate of 0, a compression
    // other than RLE and Z-RLE, or counts that do not inflate.
    bool StartCsw(const uint8_t* block, int64_t size);
    bool StartGeneralized(const uint8_t* block, int64_t size);

    // One step: the next pulse, or Nothing when a symbol of no pulses was passed (a block of
    // many of them takes many steps, so the player's step limits bound it), or End.
    TStep Next(TPulse& pulse);

    int32_t PauseMs = 0;
    // After a CSW recording the level is that of its last pulse, not the opposite.
    bool KeepsLastLevel = false;

    static constexpr int32_t LongestPulse = 1 << 30; // T-states; longer pulses are cut to it

private:
    TStep NextCsw(TPulse& pulse);
    TStep NextGeneralized(TPulse& pulse);
    // Starts playing symbol index of a table; false when the index is outside it.
    bool StartSymbol(const uint8_t* table, uint32_t index, uint32_t alphabet, uint32_t maxPulses);

    enum class TKind : uint8_t { Csw, Generalized };
    TKind Kind = TKind::Csw;

    // CSW: the counts, the read position, the rate, and the remainder of the last pulse's time
    // in 1/Rate T-states.
    const uint8_t* Counts = nullptr;
    int64_t CountsSize = 0, CountsAt = 0;
    std::vector<uint8_t> Inflated;
    uint32_t Rate = 1;
    int64_t Carried = 0;

    // Generalized data: the tables, where the streams stand, and the symbol being played.
    const uint8_t *PilotTable = nullptr, *PilotStream = nullptr, *DataTable = nullptr, *DataStream = nullptr;
    uint32_t PilotAlphabet = 0, PilotPulses = 0, DataAlphabet = 0, DataPulses = 0, SymbolBits = 0;
    uint32_t PilotEntries = 0, PilotEntry = 0, RepeatsLeft = 0, RepeatedSymbol = 0;
    uint64_t DataSymbolsLeft = 0, DataBit = 0;
    const uint8_t* Symbol = nullptr; // flags, then pulse lengths
    uint32_t SymbolPulse = 0, SymbolPulses = 0;
};
