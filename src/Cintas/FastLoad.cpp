// The fast-load trap: a block goes straight into memory when the ROM's tape loader waits at
// its edge-sampling point, and the loader returns as if it had read the edges.
#include "Cintas/Cinta.h"
#include "Cintas/Deck.h"
#include "ULA/Memory.h"
#include "ULA/RZXHooks.h"
#include "ULA/SoundDevice.h"

#include <algorithm>
#include <utility>

namespace {

constexpr uint32_t RomEdgeSample = 0x05F3; // just after the IN of the ROM loader's edge routine
constexpr uint32_t RomLoaderExit = 0x05E2;
// The ROM's byte loader (LD-BYTES) calls the edge routine from these addresses only, with nothing
// else on the stack above its own return address: the trap drops the edge routine's return and
// leaves through the loader's RET. A custom loader calling the edge routine from its own code
// gives IX, DE and A' meanings of its own, and loads from the edges.
constexpr uint32_t RomLoaderStart = 0x0556;

bool RomLoaderCalling() {
    const uint32_t caller = PlainRead(Z80.SP) | PlainRead((Z80.SP + 1) & 0xFFFF) << 8;
    return caller > RomLoaderStart && caller < RomLoaderExit;
}
constexpr uint8_t FlagZero = 0x40, FlagCarry = 0x01;

} // namespace

bool TCinta::FastLoadTrap(uint8_t id, int32_t length) {
    // A recording must see every IN of the loader, and a playback takes its values from the
    // file: a block put into memory behind their back would part the two runs.
    if (!OptFastLoad || RZXMode != TRZXMode::None) return false;
    if (Z80.PC != RomEdgeSample || id >= 18 || !RomLoaderCalling()) return false;

    const bool loading = HighByte(Z80.AltAF) & FlagCarry;
    const int64_t end = Stream.Position() + length;
    // Reads stay inside the block; a byte the block (or a file cut short) lacks fails it.
    int64_t left = std::min<int64_t>(length, Stream.Remaining());
    uint8_t byte = 0;
    const auto next = [&] {
        if (left == 0) return false;
        --left;
        byte = Stream.Byte();
        return true;
    };
    const int32_t count = std::min<int32_t>(Z80.DE ? int32_t(Z80.DE) : 65536, length - 2);
    bool ok = next() && byte == LowByte(Z80.AltAF);
    uint8_t check = byte;
    for (int32_t i = 0; ok && i < count; ++i) {
        if (!next())
            ok = false;
        else if (loading)
            PlainWrite(Z80.IX, byte);
        else
            ok = PlainRead(Z80.IX) == byte;
        if (!ok) break;
        check ^= byte;
        Z80.IX = (Z80.IX + 1) & 0xFFFF;
        Z80.DE = (Z80.DE - 1) & 0xFFFF;
    }
    if (ok) {
        LowByte(Z80.HL) = byte;
        ok = next();
        if (ok) HighByte(Z80.HL) = byte;
        ok = ok && byte == check;
    }

    uint8_t& flags = HighByte(Z80.AltAF);
    flags = ok ? uint8_t((flags & ~FlagZero) | FlagCarry) : uint8_t((flags | FlagZero) & ~FlagCarry);
    Stream.Seek(end);
    Z80.SP = (Z80.SP + 2) & 0xFFFF;
    std::swap(Z80.AF, Z80.AltAF);
    Z80.PC = RomLoaderExit;
    // The samples queued before the jump in time are stale.
    if (OptAutoPlay && SoundDevice && SoundDevice->HasBuffer()) SoundDevice->Clear();
    return true;
}
