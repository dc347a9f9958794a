// PZX tapes: a header with a title, a standard pilot, a data block with its tail, a pause, a
// browse point, a stop on the 48K, a private block, and any other bytes.
#include "FuzzTape.h"

namespace {

// Appends little-endian values and returns itself so calls chain; U16 puts the low byte first and
// U32 the low word first, so U32(3500) appends AC 0D 00 00.
struct TBytes {
    std::vector<uint8_t> B;
    TBytes& U8(unsigned v) { return B.push_back(uint8_t(v)), *this; }
    TBytes& U16(unsigned v) { return U8(v).U8(v >> 8); }
    TBytes& U32(unsigned v) { return U16(v).U16(v >> 16); }
    TBytes& Text(const std::string& s) { return B.insert(B.end(), s.begin(), s.end()), *this; }
    // A PZX block is the four-character tag, the body's size as 32 bits, then the body; the comma
    // operator orders the three appends, so "PAUS" with its 4-byte body takes 12 bytes.
    TBytes& Block(const char* tag, const TBytes& body) {
        return Text(tag).U32(unsigned(body.B.size())), B.insert(B.end(), body.B.begin(), body.B.end()), *this;
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return FuzzStart({{"blocks.pzx", [] {
                           TBytes t;
                           t.Block("PZXT",
                                   TBytes().U8(1).U8(0).Text("Title").U8(0).Text("Author").U8(0).Text("me"));
                           // A word with bit 15 set holds a repeat count and the next word the
                           // duration: 50 pulses of 2168, single pulses of 667 and 735, then one
                           // pulse of 2 and three of 0.
                           t.Block("PULS", TBytes()
                                               .U16(0x8000 + 50)
                                               .U16(2168)
                                               .U16(667)
                                               .U16(735)
                                               .U16(0x8001)
                                               .U16(0x0002)
                                               .U16(0x8003)
                                               .U16(0));
                           // Bit 31 of the first word sets the starting level and the rest count
                           // 20 bits, so three bytes hold them with the last four bits unused;
                           // each bit is two pulses, 855 for a 0 and 1710 for a 1, followed by a
                           // 945 tail.
                           t.Block("DATA", TBytes()
                                               .U32(0x80000000u | 20)
                                               .U16(945)
                                               .U8(2)
                                               .U8(2)
                                               .U16(855)
                                               .U16(855)
                                               .U16(1710)
                                               .U16(1710)
                                               .U8(0xFF)
                                               .U8(0x5A)
                                               .U8(0xA0));
                           t.Block("PAUS", TBytes().U32(3500));
                           t.Block("BRWS", TBytes().Text("Side B"));
                           t.Block("STOP", TBytes().U16(1));
                           t.Block("priv", TBytes().U32(0));
                           // A second block of 3 bits, with no pulses for a 0 and one zero-length
                           // pulse for a 1, read from the top of 0xE0.
                           t.Block("DATA", TBytes().U32(3).U16(0).U8(0).U8(1).U16(0).U8(0xE0));
                           return t.B;
                       }}});
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzTape("f.pzx", data, size);
    return 0;
}
