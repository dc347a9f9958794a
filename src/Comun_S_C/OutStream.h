// TOutStream: a file being written, kept in memory until it is complete. Multi-byte numbers
// are little-endian; Patch fills in a length written as a placeholder earlier.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

class TOutStream {
public:
    void Byte(uint8_t value) { Data.push_back(value); }
    void Word(uint32_t value) { Number(value, 2); }
    void Long(uint32_t value) { Number(value, 4); }
    void Write(const uint8_t* bytes, size_t count) { Data.insert(Data.end(), bytes, bytes + count); }
    void Text(const char* tag) {
        while (*tag) Byte(static_cast<uint8_t>(*tag++));
    }
    size_t Position() const { return Data.size(); }
    // Overwrites the 4 bytes at position with value.
    void PatchLong(size_t position, uint32_t value) {
        for (int i = 0; i < 4; ++i) Data.at(position + i) = static_cast<uint8_t>(value >> (8 * i));
    }
    // Overwrites count bytes at position with bytes (all within what is written).
    void Overwrite(size_t position, const uint8_t* bytes, size_t count) {
        std::copy(bytes, bytes + count, Data.begin() + static_cast<std::ptrdiff_t>(position));
    }
    const std::vector<uint8_t>& Bytes() const { return Data; }

private:
    void Number(uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) Byte(static_cast<uint8_t>(value >> (8 * i)));
    }

    std::vector<uint8_t> Data;
};
