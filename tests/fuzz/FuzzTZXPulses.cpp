// TZX tapes of the blocks played pulse by pulse: generalized data (a pilot and sync symbol
// stream, then data symbols of two bits), CSW recordings (RLE with an escape, and Z-RLE), the
// signal level, an unknown block passed over by its length, and any other bytes.
#include <zlib.h>

#include "FuzzTape.h"

namespace {

// Same builder as the PZX target, plus U24 for the CSW sample rate; Block writes a one-byte TZX ID
// and a 32-bit body length, the layout taken by the 0x18, 0x19, 0x2B and 0x4B blocks below.
struct TBytes {
    std::vector<uint8_t> B;
    TBytes& U8(unsigned v) { return B.push_back(uint8_t(v)), *this; }
    TBytes& U16(unsigned v) { return U8(v).U8(v >> 8); }
    TBytes& U24(unsigned v) { return U16(v).U8(v >> 16); }
    TBytes& U32(unsigned v) { return U16(v).U16(v >> 16); }
    TBytes& Add(const std::vector<uint8_t>& b) { return B.insert(B.end(), b.begin(), b.end()), *this; }
    // A block of a 32-bit length.
    TBytes& Block(unsigned id, const TBytes& body) { return U8(id).U32(unsigned(body.B.size())).Add(body.B); }
};

// CSW run lengths: a zero byte escapes to the 32-bit count after it, so 0, 0x40, 0x01, 0, 0 is one
// run of 320 between the runs 10, 20 and 5, 6.
const std::vector<uint8_t> Counts{10, 20, 0, 0x40, 0x01, 0, 0, 5, 6};

// Counts compressed by zlib at level 9 for the Z-RLE block: the buffer starts at compressBound's
// worst case and is cut to the size compress2 reports.
std::vector<uint8_t> Packed() {
    uLongf size = compressBound(uLong(Counts.size()));
    std::vector<uint8_t> packed(size);
    compress2(packed.data(), &size, Counts.data(), uLong(Counts.size()), 9);
    packed.resize(size);
    return packed;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return FuzzStart({{"pulses.tzx", [] {
                           TBytes t;
                           // Header of version 1.20; in the generalized block below, the pilot
                           // stream plays symbol 0 forty times and symbol 1 once, and five data
                           // symbols of two bits make 10 bits, held in 0x1B and 0x40.
                           t.B = {'Z', 'X', 'T', 'a', 'p', 'e', '!', 0x1A, 1, 20};
                           // Pilot symbols {2168} and {667, 735} (the second without an edge),
                           // then five data symbols of ASD 4.
                           t.Block(0x19, TBytes()
                                             .U16(1)
                                             .U32(2)
                                             .U8(2)
                                             .U8(2)
                                             .U32(5)
                                             .U8(2)
                                             .U8(4)
                                             .U8(0)
                                             .U16(2168)
                                             .U16(0)
                                             .U8(1)
                                             .U16(667)
                                             .U16(735)
                                             .U8(0)
                                             .U16(40)
                                             .U8(1)
                                             .U16(1)
                                             .U8(0)
                                             .U16(855)
                                             .U16(855)
                                             .U8(2)
                                             .U16(1710)
                                             .U16(0)
                                             .U8(3)
                                             .U16(300)
                                             .U16(400)
                                             .U8(0)
                                             .U16(0)
                                             .U16(100)
                                             .U8(0x1B)
                                             .U8(0x40));
                           t.Block(0x2B, TBytes().U8(1));
                           // CSW blocks with pause 0 at 44100 Hz using RLE (1), then pause 2 at
                           // 22050 Hz using Z-RLE (2), each declaring 6 pulses.
                           t.Block(0x18, TBytes().U16(0).U24(44100).U8(1).U32(6).Add(Counts));
                           t.Block(0x18, TBytes().U16(2).U24(22050).U8(2).U32(6).Add(Packed()));
                           // An ID the reader passes over by its 2-byte body.
                           t.Block(0x4B, TBytes().U8(0x10).U8(0x12));
                           // A pure tone has a fixed body and no length word, so it is appended
                           // directly: 2 pulses of 1000 T-states.
                           t.U8(0x12).U16(1000).U16(2);
                           return t.B;
                       }}});
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzTape("f.tzx", data, size);
    return 0;
}
