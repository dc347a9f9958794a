// ROM and SCR images: every input goes to both readers.
#include "FuzzReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return FuzzStart({{"empty.rom", [] { return std::vector<uint8_t>(16384); }},
                      {"empty.scr", [] { return std::vector<uint8_t>(ScreenBytes); }}});
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzRead("ROM", data, size);
    FuzzRead("SCR", data, size);
    return 0;
}
