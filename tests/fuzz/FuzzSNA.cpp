// SNA snapshots: 48K and 128K files of every size the reader takes, and any other bytes.
#include "FuzzReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return FuzzStart({{"48k.sna", [] { return SavedSnapshot("sna", Model48K); }},
                      {"128k.sna", [] { return SavedSnapshot("sna", Model128K); }},
                      {"128k-page5.sna", [] { return SavedSnapshot("sna", Model128K, 5); }}});
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzRead("SNA", data, size);
    return 0;
}
