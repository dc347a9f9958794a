/*
 * Decode serves both unpack calls. It turns ED ED n b into runs and any other byte into itself,
 * and reports the bytes made, the bytes used and whether the final run was clipped. PackZ80 writes
 * the same format, deciding for each run whether the 4-byte escape saves space.
 */
#include "Snaps/Z80Packing.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint8_t Marker = 0xED;
constexpr size_t LongestRun = 255;

struct TDecoded {
    size_t Produced = 0;
    size_t Consumed = 0;
    bool RunCut = false; // the last run reached past count
};

TDecoded Decode(uint8_t* destination, const uint8_t* source, size_t sourceSize, size_t count) {
    size_t in = 0, out = 0;
    bool cut = false;
    while (out < count && in < sourceSize) {
        const uint8_t b = source[in];
        // A literal byte unless two EDs start here, so an ED in the last source byte is copied as
        // it is.
        if (b != Marker || in + 1 >= sourceSize || source[in + 1] != Marker) {
            destination[out++] = b;
            ++in;
            continue;
        }
        // An escape with fewer than 4 source bytes left is dropped, and decoding stops.
        if (in + 4 > sourceSize) break;
        const size_t copies = source[in + 2] ? source[in + 2] : 256;
        const size_t n = std::min(copies, count - out);
        // A clipped run leaves out equal to count and ends the loop, so cut can only be true for
        // the last run. Example: ED ED 00 AA with count 100 gives 100 bytes of AA, and cut is
        // true.
        cut = n < copies;
        std::memset(destination + out, source[in + 3], n);
        out += n;
        in += 4;
    }
    return {out, in, cut};
}

} // namespace

size_t UnpackZ80(uint8_t* destination, const uint8_t* source, size_t sourceSize, size_t count) {
    return Decode(destination, source, sourceSize, count).Produced;
}

bool UnpackZ80Page(uint8_t* page, const uint8_t* source, size_t sourceSize) {
    const TDecoded d = Decode(page, source, sourceSize, PageSize);
    return d.Produced == PageSize && d.Consumed == sourceSize && !d.RunCut;
}

uint32_t PackZ80(const uint8_t* page, uint8_t* destination) {
    size_t in = 0, out = 0;
    while (in < PageSize) {
        const uint8_t b = page[in];
        size_t run = 1;
        while (run < LongestRun && in + run < PageSize && page[in + run] == b) ++run;
        // Five equal bytes shrink to 4, while four cost 4 either way. A run of two or more EDs
        // must be escaped, because written plainly it would read as a marker.
        if (run > 4 || (b == Marker && run >= 2)) {
            destination[out++] = Marker;
            destination[out++] = Marker;
            destination[out++] = static_cast<uint8_t>(run);
            destination[out++] = b;
            in += run;
        } else if (b == Marker) {
            // The byte after a lone ED goes out as it is: as the start of a run it would read as
            // part of ED ED n b.
            destination[out++] = b;
            if (++in < PageSize) destination[out++] = page[in++];
        } else {
            std::memset(destination + out, b, run);
            out += run;
            in += run;
        }
    }
    // At PageSize bytes or more, packing saves nothing.
    if (out < PageSize) return static_cast<uint32_t>(out);
    std::memcpy(destination, page, PageSize);
    return UnpackedBlock;
}
