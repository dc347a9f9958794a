// SZX snapshots: files of our writer for every RAM layout, port set and extra block (AY, +3,
// Beta disk with TR-DOS paged, custom ROM), and any other bytes.
#include "FuzzReader.h"

namespace {

// The Pentagon inside TR-DOS, with a custom ROM: the Beta and ROM blocks.
std::vector<uint8_t> PentagonInTrDos() {
    SelectModel(ModelPentagon);
    Machine->MachineReset();
    Machine->PageInTRDOS();
    ModelLoaded = 0;
    std::unique_ptr<TSnapshot> writer = SnapshotWriter("szx").WriteSnapshot("seed.szx");
    writer->Save();
    return writer->Written();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return FuzzStart({{"16k.szx", [] { return SavedSnapshot("szx", Model16K); }},
                      {"48k.szx", [] { return SavedSnapshot("szx", Model48K); }},
                      {"128k.szx", [] { return SavedSnapshot("szx", Model128K, 0x1B); }},
                      {"plus3.szx", [] { return SavedSnapshot("szx", ModelPlus3, 0x05); }},
                      {"scorpion.szx", [] { return SavedSnapshot("szx", ModelScorpion); }},
                      {"pentagon-trdos.szx", PentagonInTrDos}});
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzRead("SZX", data, size);
    return 0;
}
