// CSW recordings: version 1 with a long count, version 2 compressed, and any other bytes.
#include <zlib.h>

#include "FuzzTape.h"

namespace {

// Magic text, 0x1A, then the major version and a minor version of 0.
std::vector<uint8_t> Header(uint8_t major) {
    const std::string magic = "Compressed Square Wave";
    std::vector<uint8_t> h(magic.begin(), magic.end());
    h.push_back(0x1A), h.push_back(major), h.push_back(0);
    return h;
}

// A zero byte makes the next four bytes a long count, so these read as 10, 20, 40, 5, 6.
const std::vector<uint8_t> Counts{10, 20, 0, 40, 0, 0, 0, 5, 6};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return FuzzStart({{"v1.csw",
                       [] {
                           std::vector<uint8_t> c = Header(1);
                           // Rate 44100 (0x44, 0xAC, low byte first), compression 1, flags 0, then
                           // three reserved zeros.
                           for (uint8_t b : {0x44, 0xAC, 1, 0, 0, 0, 0}) c.push_back(b);
                           c.insert(c.end(), Counts.begin(), Counts.end());
                           return c;
                       }},
                      {"v2.csw", [] {
                           std::vector<uint8_t> c = Header(2);
                           // Rate 44100 in four bytes, 4 pulses, compression 2, flags 0 and no
                           // header extension; the 16 'x' fill the encoder name.
                           for (uint8_t b : {0x44, 0xAC, 0, 0, 4, 0, 0, 0, 2, 0, 0}) c.push_back(b);
                           c.resize(c.size() + 16, 'x');
                           uLongf size = compressBound(uLong(Counts.size()));
                           std::vector<uint8_t> packed(size);
                           compress2(packed.data(), &size, Counts.data(), uLong(Counts.size()), 9);
                           // compress2 sets size to the packed length, so only those bytes are
                           // appended.
                           c.insert(c.end(), packed.begin(), packed.begin() + long(size));
                           return c;
                       }}});
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzTape("f.csw", data, size);
    return 0;
}
