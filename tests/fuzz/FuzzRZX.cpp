// RZX input recordings: recordings of our recorder (48K and 128K, a few frames of the ROM at
// work), a hand-made file with stored frames and a repeated frame, and any other bytes. Each
// input is walked, previewed, its snapshot loaded and its frames played through their values.
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "Acciones/RZXCommands.h"
#include "FuzzReader.h"
#include "Medios/Abrir.h"
#include "ULA/Screen.h"

namespace {

constexpr int MostFramesPlayed = 300;

std::vector<uint8_t> Recorded(int m, int frames) {
    SelectModel(m);
    Machine->MachineReset();
    const std::string file = "/tmp/moxtel-fuzz-rzx-" + std::to_string(::getpid()) + ".rzx";
    if (!StartRecording(file).Ok()) std::abort();
    for (int i = 0; i < frames; ++i) {
        FrameRunner();
        EndOfFrame();
    }
    StopRZX();
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    std::remove(file.c_str());
    return bytes;
}

std::vector<uint8_t> HandMade() {
    std::vector<uint8_t> b{'R', 'Z', 'X', '!', 0, 12, 0, 0, 0, 0};
    // An external snapshot, then an input block of stored frames: two values, then a repeat.
    const uint8_t snapshot[] = {0x30, 17, 0, 0, 0, 1, 0, 0, 0, 'Z', '8', '0', 0, 0, 0, 0, 0};
    b.insert(b.end(), std::begin(snapshot), std::end(snapshot));
    const uint8_t input[] = {0x80, 34, 0, 0, 0,   2, 0, 0, 0,    0,    0,  0, 0,    0,
                             0,    0,  0, 0, 100, 0, 2, 0, 0x1F, 0xBF, 80, 0, 0xFF, 0xFF};
    b.insert(b.end(), std::begin(input), std::end(input));
    return b;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return FuzzStart({{"48k.rzx", [] { return Recorded(Model48K, 60); }},
                      {"128k.rzx", [] { return Recorded(Model128K, 60); }},
                      {"hand.rzx", HandMade}});
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    try {
        TRZX rzx{TStream(bytes)};
        TPreviewBitmap bitmap{};
        std::string description;
        rzx.Preview(bitmap, description);
        if (!rzx.SnapshotPending) LoadEmbeddedSnapshot(rzx);
        rzx.StartPlayback();
        for (int frame = 0; frame < MostFramesPlayed; ++frame) {
            rzx.NextFrame();
            if (rzx.Finished()) break;
            for (int i = 0; i < 8; ++i) rzx.NextIn();
        }
    } catch (const TFormatError&) {
        if (Machine) Machine->MachineReset();
    }
    return 0;
}
