// TAP tapes: a header and a data block, and any other bytes.
#include "FuzzTape.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return FuzzStart({{"header-data.tap", [] {
                           return std::vector<uint8_t>{19,   0,   0,   3,    'n', 'a', 'm', 'e',  ' ', ' ',
                                                       ' ',  ' ', ' ', ' ',  3,   0,   0,   0x80, 0,   0,
                                                       0x81, 5,   0,   0xFF, 1,   2,   3,   0xFF};
                       }}});
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzTape("f.tap", data, size);
    return 0;
}
