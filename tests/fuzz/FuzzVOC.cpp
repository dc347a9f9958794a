// Creative voice files: an extended block, sound, silence, a marker and the new sound block,
// and any other bytes.
#include "FuzzTape.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return FuzzStart({{"blocks.voc", [] {
                           const std::string magic = "Creative Voice File";
                           std::vector<uint8_t> v(magic.begin(), magic.end());
                           for (uint8_t b : {0x1A, 26, 0, 0x0A, 0x01, 0x29, 0x11}) v.push_back(b);
                           for (uint8_t b : {8, 4, 0, 0, 0x00, 0xCE, 0, 0}) v.push_back(b);       // extended
                           for (uint8_t b : {1, 6, 0, 0, 156, 0, 0, 255, 0, 255}) v.push_back(b); // sound
                           for (uint8_t b : {3, 3, 0, 0, 10, 0, 156}) v.push_back(b);             // silence
                           for (uint8_t b : {4, 2, 0, 0, 1, 0}) v.push_back(b);                   // marker
                           for (uint8_t b : {9, 14, 0, 0, 0x44, 0xAC, 0, 0, 8, 1, 0, 0, 0, 0, 0, 0, 255, 0})
                               v.push_back(b); // new-format sound
                           v.push_back(0);
                           return v;
                       }}});
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzTape("f.voc", data, size);
    return 0;
}
