// WAV recordings: 8-bit mono with a LIST chunk before the data, and any other bytes.
#include "FuzzTape.h"

// Registers one seed under a .wav name, built by the lambda below; libFuzzer mutates it and also
// feeds in unrelated bytes.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return FuzzStart({{"list.wav", [] {
                           std::vector<uint8_t> w{'R',  'I',  'F', 'F', 60,   0,    0, 0, 'W', 'A', 'V', 'E',
                                                  'f',  'm',  't', ' ', 16,   0,    0, 0, 1,   0,   1,   0,
                                                  0x44, 0xAC, 0,   0,   0x44, 0xAC, 0, 0, 1,   0,   8,   0,
                                                  'L',  'I',  'S', 'T', 4,    0,    0, 0, 'I', 'N', 'F', 'O',
                                                  'd',  'a',  't', 'a', 8,    0,    0, 0};
                           // Eight 8-bit samples alternate between a low and a high level and fill
                           // the data chunk whose declared length comes just before them.
                           for (int i = 0; i < 8; ++i) w.push_back(i % 2 ? 200 : 20);
                           return w;
                       }}});
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Each input goes to FuzzTape under a .wav name; libFuzzer expects 0 back whatever happens.
    FuzzTape("f.wav", data, size);
    return 0;
}
