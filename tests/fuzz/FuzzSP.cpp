// SP snapshots: the 48K file and any other bytes.
#include "FuzzReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return FuzzStart({{"48k.sp", [] { return SavedSnapshot("sp", Model48K); }}});
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzRead(".SP", data, size);
    return 0;
}
