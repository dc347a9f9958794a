// What every fuzz target shares: a machine to load into and the feed of one input to a reader.
//
// A target names its format's extension and its seeds:
//
//   extern "C" int LLVMFuzzerInitialize(int*, char***) { return FuzzStart({seeds...}); }
//   extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
//       FuzzRead("SNA", data, size);
//       return 0;
//   }
//
// Every model's ROM file is the free 48K ROM, copied into a folder of the target's own, so any
// model a file asks for can be built. The input goes to Preview and then to Load as a file's
// bytes; the format errors they are meant to throw are caught, anything else is a finding.
// With MOXTEL_FUZZ_SEEDS set to a folder, the seeds are written there first (run.sh points it at
// the corpus), each built by our own writers so the fuzzer starts from well-formed files.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "Medios/Abrir.h"
#include "Snaps/Snapshot.h"
#include "ULA/Machine.h"
#include "ULA/Models.h"
#include "ULA/Options.h"
#include "Z80/Z80.h"

struct TFuzzSeed {
    const char* Name;
    std::function<std::vector<uint8_t>()> Build; // runs with the machine set up
};

// The bytes the writer of extension makes from model m just after its reset, with the 128K
// paging latch set to latch.
inline std::vector<uint8_t> SavedSnapshot(const char* extension, int m, uint8_t latch = 0) {
    SelectModel(m);
    Machine->MachineReset();
    if (RamKB == 128) Machine->OutPort(0x7FFD, latch);
    std::unique_ptr<TSnapshot> writer =
        SnapshotWriter(extension).WriteSnapshot(std::string("seed.") + extension);
    writer->Save();
    return writer->Written();
}

inline int FuzzStart(std::initializer_list<TFuzzSeed> seeds) {
    namespace fs = std::filesystem;
    static const fs::path folder =
        fs::temp_directory_path() / ("moxtel-fuzz-roms-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    for (const TModel& model : Models)
        fs::copy_file(MOXTEL_FREE_ROM, folder / model.RomFile, fs::copy_options::overwrite_existing);
    fs::copy_file(MOXTEL_FREE_ROM, folder / "Trdos.rom", fs::copy_options::overwrite_existing);
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    });
    RomFolder = folder.string();
    OptBeta = 0;
    InitProcessor();
    if (!SelectModel(Model48K)) std::abort();
    if (const char* seedFolder = std::getenv("MOXTEL_FUZZ_SEEDS")) {
        for (const TFuzzSeed& seed : seeds) {
            const fs::path path = fs::path(seedFolder) / seed.Name;
            if (fs::exists(path)) continue;
            const std::vector<uint8_t> bytes = seed.Build();
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
        }
    }
    return 0;
}

inline void FuzzRead(const char* extension, const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    TPreviewBitmap bitmap{};
    std::string description;
    try {
        PreviewScreen.fill(0);
        FindMedium(extension)->ReadSnapshot(TStream(bytes))->Preview(bitmap, description);
    } catch (const TFormatError&) {
    }
    try {
        FindMedium(extension)->ReadSnapshot(TStream(bytes))->Load();
    } catch (const TFormatError&) {
        if (Machine) Machine->MachineReset();
    }
}
