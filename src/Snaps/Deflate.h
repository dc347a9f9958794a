// zlib streams (with the zlib header) for the snapshot formats.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The zlib stream of count bytes at the best compression level (9); an empty input gives the
// 8-byte empty stream.
std::vector<uint8_t> DeflateBest(const uint8_t* data, size_t count);

// Decompresses the zlib stream in source into destination, up to destinationSize bytes; stops at
// the stream's end, at the end of source or at the first error. Returns the bytes produced.
size_t Inflate(const uint8_t* source, size_t sourceSize, uint8_t* destination, size_t destinationSize);
