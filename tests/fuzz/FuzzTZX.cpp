// TZX tapes: standard, turbo and tone blocks inside a group and a loop, a jump, a call sequence
// and a pause, and any other bytes.
#include "FuzzTape.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return FuzzStart({{"flow.tzx", [] {
                           return std::vector<uint8_t>{
                               'Z',  'X',  'T',  'a',  'p',  'e',  '!',  0x1A, 1,    20, // header
                               0x21, 2,    'g',  '1',                                    // group start
                               0x24, 3,    0,                                            // loop of 3
                               0x10, 0,    0,    3,    0,    0xFF, 7,    0xF8,           // standard
                               0x25,                                                     // loop end
                               0x22,                                                     // group end
                               0x11, 0x78, 0x08, 0x9B, 0x02, 0xDF, 0x02, 0x57, 0x03, 0xAE, 0x06,
                               0x10, 0x00, 8,    0,    0,    3,    0,    0,    0xFF, 1,    0xFE, // turbo
                               0x12, 0xE8, 0x03, 4,    0,                                        // tone
                               0x26, 2,    0,    1,    0,    0xFE, 0xFF, // call sequence
                               0x23, 2,    0,                            // jump
                               0x27,                                     // return
                               0x20, 0,    0,                            // stop
                               0x13, 2,    0x10, 0x01, 0x20, 0x02,       // pulses
                               0x14, 0x57, 0x03, 0xAE, 0x06, 8,    0,    0,    2,    0,    0,
                               0x55, 0xAA}; // pure data
                       }}});
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzTape("f.tzx", data, size);
    return 0;
}
