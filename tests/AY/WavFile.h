// Reads back a captured WAV file: its format fields and its 8-bit samples.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

struct TWav {
    bool Valid = false;
    uint32_t Rate = 0;
    uint16_t Format = 0, Channels = 0, Bits = 0;
    std::vector<uint8_t> Samples;
};

inline uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + i];
    return v;
}

// The 44-byte canonical layout the capture writes; anything else reads as not valid.
inline TWav ReadWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    TWav w;
    if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 16) != "WAVEfmt " ||
        std::string(b.begin() + 36, b.begin() + 40) != "data")
        return w;
    const uint32_t dataBytes = Le(b, 40, 4);
    if (Le(b, 4, 4) != 36 + dataBytes || b.size() != 44 + dataBytes) return w;
    w.Format = static_cast<uint16_t>(Le(b, 20, 2));
    w.Channels = static_cast<uint16_t>(Le(b, 22, 2));
    w.Rate = Le(b, 24, 4);
    w.Bits = static_cast<uint16_t>(Le(b, 34, 2));
    w.Valid = Le(b, 28, 4) == w.Rate && Le(b, 32, 2) == 1;
    w.Samples.assign(b.begin() + 44, b.end());
    return w;
}
