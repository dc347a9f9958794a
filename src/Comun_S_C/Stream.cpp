/*
 * Loads a whole file into memory under a size limit, and holds the cursor reads that stop at the
 * end of the image.
 */
#include "Comun_S_C/Stream.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "Comun_S_C/FormatError.h"

namespace {

TFormatError TooLarge(const std::string& fileName, int64_t limit) {
    return TFormatError(fileName + " is larger than " + std::to_string(limit) + " bytes");
}

} // namespace

TStream TStream::FromFile(const std::string& fileName, int64_t limit) {
    std::ifstream file(fileName, std::ios::binary);
    if (!file) throw std::runtime_error("cannot open " + fileName);
    // A file that grows after its size was asked is still cut off at the limit.
    std::error_code error;
    // When the size is known, a file over the limit is refused before any of it is read; when it
    // is not, only the check inside the loop bounds it.
    const auto size = std::filesystem::file_size(fileName, error);
    if (!error && size > uint64_t(limit)) throw TooLarge(fileName, limit);
    std::vector<uint8_t> bytes;
    if (!error) bytes.reserve(static_cast<size_t>(size));
    char buffer[1 << 16];
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
        bytes.insert(bytes.end(), buffer, buffer + file.gcount());
        // Checked after each 64 KiB chunk, so memory stays within the limit plus one buffer.
        if (int64_t(bytes.size()) > limit) throw TooLarge(fileName, limit);
    }
    if (file.bad()) throw std::runtime_error("cannot read " + fileName);
    return TStream(std::move(bytes));
}

int64_t TStream::Read(uint8_t* dest, int64_t count) {
    // Asking for 10 bytes with 4 left copies 4, and a negative count copies none; unlike Byte, a
    // short Read does not set RanPastEnd.
    const int64_t n = std::clamp<int64_t>(count, 0, Remaining());
    std::copy_n(Bytes.begin() + Pos, n, dest);
    Pos += n;
    return n;
}

uint8_t TStream::PastEnd() {
    Overran = true;
    return 0;
}
