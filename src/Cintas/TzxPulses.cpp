#include "Cintas/TzxPulses.h"

#include <algorithm>

#include "Zipi/Deflate.h"

namespace {

uint32_t Number(const uint8_t* p, int bytes) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= uint32_t(p[i]) << (8 * i);
    return value;
}

constexpr int64_t TStatesPerSecond = 3500000;

// 0x18: after the block length, the pause, the rate, the compression and the stored pulse count.
constexpr int64_t CswHeader = 0x0E;
enum TCswCompression : uint8_t { Rle = 1, ZRle = 2 };
constexpr int64_t MaxCountBytes = 5; // an escape and its 32-bit count

// 0x19: after the block length, the pause, then TOTP, NPP, ASP, TOTD, NPD, ASD.
constexpr int64_t GeneralizedHeader = 0x12;

// Bits a data symbol takes: the fewest that number every symbol of the alphabet.
uint32_t BitsFor(uint32_t alphabet) {
    uint32_t bits = 0;
    while ((uint32_t(1) << bits) < alphabet) ++bits;
    return bits;
}

} // namespace

bool TPulseBlock::StartCsw(const uint8_t* block, int64_t size) {
    if (size < CswHeader) return false;
    Kind = TKind::Csw;
    KeepsLastLevel = true;
    PauseMs = int32_t(Number(block + 4, 2));
    Rate = Number(block + 6, 3);
    const uint8_t compression = block[9];
    const uint32_t storedPulses = Number(block + 10, 4);
    Counts = block + CswHeader;
    CountsSize = size - CswHeader;
    CountsAt = Carried = 0;
    if (Rate == 0) return false;
    if (compression == ZRle) {
        // The stored count bounds the counts: at most an escape and a 32-bit count per pulse.
        Inflated.clear();
        const size_t limit = size_t(std::min<int64_t>(int64_t(storedPulses) * MaxCountBytes, 64 << 20));
        if (InflateAppend(Counts, size_t(CountsSize), Inflated, limit + 1, TDeflateWrap::Zlib) !=
                TInflated::Ended ||
            Inflated.size() > limit)
            return false;
        Counts = Inflated.data();
        CountsSize = int64_t(Inflated.size());
        return true;
    }
    return compression == Rle;
}

bool TPulseBlock::StartGeneralized(const uint8_t* block, int64_t size) {
    if (size < GeneralizedHeader) return false;
    Kind = TKind::Generalized;
    KeepsLastLevel = false;
    PauseMs = int32_t(Number(block + 4, 2));
    PilotEntries = Number(block + 6, 4);
    PilotPulses = block[10];
    PilotAlphabet = block[11] ? block[11] : 256;
    const uint64_t dataSymbols = Number(block + 12, 4);
    DataPulses = block[16];
    DataAlphabet = block[17] ? block[17] : 256;
    SymbolBits = BitsFor(DataAlphabet);

    // The parts follow back to back; their sizes, in 64 bits, must fit in the block.
    int64_t at = GeneralizedHeader;
    const auto place = [&](int64_t bytes) {
        const uint8_t* start = block + std::min(at, size);
        at += bytes;
        return start;
    };
    if (PilotEntries > 0) {
        PilotTable = place((2 * int64_t(PilotPulses) + 1) * PilotAlphabet);
        PilotStream = place(3 * int64_t(PilotEntries));
    }
    if (dataSymbols > 0) {
        DataTable = place((2 * int64_t(DataPulses) + 1) * DataAlphabet);
        DataStream = place(int64_t((SymbolBits * dataSymbols + 7) / 8));
    }
    if (at > size) return false;
    PilotEntry = RepeatsLeft = 0;
    DataSymbolsLeft = dataSymbols;
    DataBit = 0;
    SymbolPulse = SymbolPulses = 0;
    return true;
}

TPulseBlock::TStep TPulseBlock::Next(TPulse& pulse) {
    return Kind == TKind::Csw ? NextCsw(pulse) : NextGeneralized(pulse);
}

// The fraction of a T-state each pulse's division leaves is carried to the next, so rounding never
// adds up along the recording.
TPulseBlock::TStep TPulseBlock::NextCsw(TPulse& pulse) {
    if (CountsAt >= CountsSize) return TStep::End;
    uint32_t count = Counts[CountsAt++];
    if (count == 0) {
        if (CountsSize - CountsAt < 4) return TStep::End; // an escape cut short
        count = Number(Counts + CountsAt, 4);
        CountsAt += 4;
    }
    const int64_t scaled = int64_t(count) * TStatesPerSecond + Carried;
    Carried = scaled % Rate;
    pulse = {int32_t(std::min<int64_t>(scaled / Rate, LongestPulse)), TPulseStart::Edge};
    return TStep::Pulse;
}

bool TPulseBlock::StartSymbol(const uint8_t* table, uint32_t index, uint32_t alphabet, uint32_t maxPulses) {
    if (index >= alphabet) return false;
    Symbol = table + size_t(index) * (2 * maxPulses + 1);
    SymbolPulse = 0;
    SymbolPulses = maxPulses;
    return true;
}

TPulseBlock::TStep TPulseBlock::NextGeneralized(TPulse& pulse) {
    if (SymbolPulse < SymbolPulses) {
        // A length of 0 ends the symbol; the flags count only when a pulse is played.
        const uint32_t length = Number(Symbol + 1 + 2 * SymbolPulse, 2);
        if (length != 0) {
            pulse.Length = int32_t(length);
            pulse.Start = SymbolPulse == 0 ? TPulseStart(Symbol[0] & 3) : TPulseStart::Edge;
            ++SymbolPulse;
            return TStep::Pulse;
        }
        SymbolPulse = SymbolPulses;
    }
    if (RepeatsLeft > 0) {
        --RepeatsLeft;
        StartSymbol(PilotTable, RepeatedSymbol, PilotAlphabet, PilotPulses);
        return TStep::Nothing;
    }
    if (PilotEntry < PilotEntries) {
        const uint8_t* entry = PilotStream + 3 * size_t(PilotEntry++);
        RepeatedSymbol = entry[0];
        RepeatsLeft = Number(entry + 1, 2);
        return RepeatedSymbol < PilotAlphabet ? TStep::Nothing : TStep::End;
    }
    if (DataSymbolsLeft > 0) {
        --DataSymbolsLeft;
        uint32_t index = 0;
        for (uint32_t i = 0; i < SymbolBits; ++i, ++DataBit)
            index = index << 1 | ((DataStream[DataBit >> 3] >> (7 - (DataBit & 7))) & 1);
        return StartSymbol(DataTable, index, DataAlphabet, DataPulses) ? TStep::Nothing : TStep::End;
    }
    return TStep::End;
}
