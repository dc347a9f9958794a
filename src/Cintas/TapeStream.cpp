/*
 * Loads a whole file into memory as a TStream and copies bytes out of it from the current
 * position.
 */
#include "Cintas/TapeStream.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

TStream TStream::FromFile(const std::string& fileName) {
    std::ifstream file(fileName, std::ios::binary);
    if (!file) throw std::runtime_error("cannot open " + fileName);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) throw std::runtime_error("cannot read " + fileName);
    return TStream(std::move(bytes));
}

int64_t TStream::Read(uint8_t* dest, int64_t count) {
    // A read past the end copies only what remains; a negative count copies nothing.
    const int64_t n = std::clamp<int64_t>(count, 0, Remaining());
    std::copy_n(Bytes.begin() + Pos, n, dest);
    Pos += n;
    return n;
}
