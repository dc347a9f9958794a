// FSU snapshots: files of our writer for models of every RAM layout and port set, one carrying a
// ROM chunk, and any other bytes.
#include "FuzzReader.h"

namespace {

// The 48K as if a ROM image had replaced its own.
std::vector<uint8_t> WithRomChunk() {
    SelectModel(Model48K);
    Machine->MachineReset();
    ModelLoaded = 0;
    std::unique_ptr<TSnapshot> writer = SnapshotWriter("fsu").WriteSnapshot("seed.fsu");
    writer->Save();
    return writer->Written();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return FuzzStart({{"16k.fsu", [] { return SavedSnapshot("fsu", Model16K); }},
                      {"48k.fsu", [] { return SavedSnapshot("fsu", Model48K); }},
                      {"128k.fsu", [] { return SavedSnapshot("fsu", Model128K, 0x33); }},
                      {"plus3.fsu", [] { return SavedSnapshot("fsu", 9, 0x05); }},
                      {"pentagon.fsu", [] { return SavedSnapshot("fsu", ModelPentagon, 0x11); }},
                      {"scorpion.fsu", [] { return SavedSnapshot("fsu", ModelScorpion); }},
                      {"48k-rom.fsu", WithRomChunk}});
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzRead("FSU", data, size);
    return 0;
}
