// Z80 snapshots: version 2 files of our writer (48K, 128K with paging), a packed version 1 file,
// and any other bytes.
#include "FuzzReader.h"
#include "Snaps/Z80Packing.h"

namespace {

// A packed version 1 file of the 48K just after its reset.
std::vector<uint8_t> Version1() {
    std::vector<uint8_t> file = SavedSnapshot("z80", Model48K);
    file.resize(30);
    file[6] = 0x00; // PC 0x0100: version 1
    file[7] = 0x01;
    file[12] |= 0x20;
    std::vector<uint8_t> packed(PackedPageCapacity);
    for (int page : {5, 2, 0}) {
        // A page that does not pack goes as it is: a seed need not be exact.
        const uint32_t length = PackZ80(RamPages[page], packed.data());
        file.insert(file.end(), packed.begin(),
                    packed.begin() + (length == UnpackedBlock ? PageSize : length));
    }
    file.insert(file.end(), {0x00, 0xED, 0xED, 0x00});
    return file;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return FuzzStart({{"48k-v2.z80", [] { return SavedSnapshot("z80", Model48K); }},
                      {"128k-v2.z80", [] { return SavedSnapshot("z80", Model128K, 0x13); }},
                      {"48k-v1.z80", Version1}});
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzRead("Z80", data, size);
    return 0;
}
