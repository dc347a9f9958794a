// HDF images and the IDE registers: the input is an image (its length in the first two bytes,
// then its bytes) followed by register accesses, two bytes each: bit 3 of the first chooses a
// write (set) or a read, bits 0 to 2 the register; the second is the value written.
//
// The image is written to a file of the target's own and attached as the +3e's disk would be;
// refused images are fine, anything else going wrong is a finding.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HD/HD.h"

namespace {

namespace fs = std::filesystem;

fs::path Folder;

std::vector<uint8_t> FileBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// An image made by our own writer, then the accesses that write sector 2 and read it back.
std::vector<uint8_t> Seed(bool half) {
    const fs::path image = Folder / "seed.hdf";
    if (!CreateHardDiskImage(image.string(), {1, 2, 2}, half).empty()) std::abort();
    std::vector<uint8_t> seed = FileBytes(image);
    seed.insert(seed.begin(), {static_cast<uint8_t>(seed.size()), static_cast<uint8_t>(seed.size() >> 8)});
    for (const uint8_t command : {0x30, 0x20}) {
        seed.insert(seed.end(), {0x0B, 2, 0x0A, 1, 0x0C, 0, 0x0D, 0, 0x0E, 0xA0, 0x0F, command});
        for (int i = 0; i < 256; ++i)
            seed.insert(seed.end(), {static_cast<uint8_t>(command == 0x30 ? 0x08 : 0), 0x5A});
    }
    return seed;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Folder = fs::temp_directory_path() / ("moxtel-fuzz-hd-" + std::to_string(::getpid()));
    fs::create_directories(Folder);
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(Folder, ignored);
    });
    if (const char* seeds = std::getenv("MOXTEL_FUZZ_SEEDS")) {
        for (const bool half : {true, false}) {
            const fs::path path = fs::path(seeds) / (half ? "half.hdfops" : "full.hdfops");
            if (fs::exists(path)) continue;
            const std::vector<uint8_t> bytes = Seed(half);
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const size_t imageBytes = std::min<size_t>(data[0] | (size_t{data[1]} << 8), size - 2);
    const fs::path image = Folder / "disk.hdf";
    std::ofstream(image, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + 2), static_cast<std::streamsize>(imageBytes));
    THD disk(image.string());
    if (!disk.Opened()) return 0;
    for (size_t i = 2 + imageBytes; i + 1 < size; i += 2) {
        const int reg = data[i] & 7;
        if (data[i] & 0x08)
            disk.WriteRegister(reg, data[i + 1]);
        else
            disk.ReadRegister(reg);
    }
    if (fs::file_size(image) != imageBytes) std::abort(); // the disk never grows its file
    return 0;
}
