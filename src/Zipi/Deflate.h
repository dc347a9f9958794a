// zlib streams for the snapshot formats (with the zlib header), the CSW tapes (the same) and the
// ZIP archives (raw deflate data, no header).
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

enum class TDeflateWrap { Zlib, Raw };
enum class TInflated { Ended, Limit, Error }; // the stream's end, limit bytes made, bad or cut data

// Decompresses the stream in source, appending to out until the stream ends, limit bytes have
// been made or the data fails; out keeps whatever was made.
TInflated InflateAppend(const uint8_t* source, size_t sourceSize, std::vector<uint8_t>& out, size_t limit,
                        TDeflateWrap wrap);
