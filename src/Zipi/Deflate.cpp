/*
 * Wraps zlib for three jobs: one-shot compression at level 9, inflating into a fixed buffer, and
 * inflating onto the end of a vector up to a byte limit. InflateAppend can also read raw deflate
 * data without a header. The two inflate routines always call inflateEnd before returning,
 * whatever the outcome.
 */
#include "Zipi/Deflate.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

#include "Comun_S_C/FormatError.h"

std::vector<uint8_t> DeflateBest(const uint8_t* data, size_t count) {
    // compressBound gives the largest output count bytes can need, so compress2 cannot run out of
    // room; size comes back as the bytes actually written, and the vector is trimmed to it.
    uLongf size = compressBound(static_cast<uLong>(count));
    std::vector<uint8_t> out(size);
    if (compress2(out.data(), &size, data, static_cast<uLong>(count), Z_BEST_COMPRESSION) != Z_OK)
        throw TFormatError("cannot compress");
    out.resize(size);
    return out;
}

size_t Inflate(const uint8_t* source, size_t sourceSize, uint8_t* destination, size_t destinationSize) {
    z_stream z{};
    // A stream zlib cannot set up gives 0, the same answer as data that produced nothing.
    if (inflateInit(&z) != Z_OK) return 0;
    z.next_in = const_cast<Bytef*>(source);
    // zlib's counters are 32-bit uInt: larger sizes are clamped to UINT_MAX.
    z.avail_in = static_cast<uInt>(std::min<size_t>(sourceSize, UINT_MAX));
    z.next_out = destination;
    z.avail_out = static_cast<uInt>(std::min<size_t>(destinationSize, UINT_MAX));
    // Stops once destination is full or inflate says anything but Z_OK (stream end, no more input,
    // or bad data); total_out still counts what was written.
    while (z.avail_out > 0 && inflate(&z, Z_NO_FLUSH) == Z_OK) {
    }
    const size_t produced = z.total_out;
    inflateEnd(&z);
    return produced;
}

TInflated InflateAppend(const uint8_t* source, size_t sourceSize, std::vector<uint8_t>& out, size_t limit,
                        TDeflateWrap wrap) {
    z_stream z{};
    // Negative window bits make zlib expect raw deflate data with no zlib header, as ZIP members
    // store it.
    if (inflateInit2(&z, wrap == TDeflateWrap::Raw ? -MAX_WBITS : MAX_WBITS) != Z_OK) return TInflated::Error;
    z.next_in = const_cast<Bytef*>(source);
    z.avail_in = static_cast<uInt>(std::min<size_t>(sourceSize, UINT_MAX));
    uint8_t chunk[1 << 16];
    int status = Z_OK;
    // Each pass makes output or uses input, else zlib says Z_BUF_ERROR: the loop is bounded.
    while (status == Z_OK && out.size() < limit) {
        z.next_out = chunk;
        // Capped so out never passes limit: with limit 100000 and 70000 bytes made, this pass may
        // make 30000, not 65536.
        z.avail_out = static_cast<uInt>(std::min<size_t>(sizeof chunk, limit - out.size()));
        status = inflate(&z, Z_NO_FLUSH);
        // Appends even on a failing pass, so out keeps everything decoded before the error.
        out.insert(out.end(), chunk, z.next_out);
    }
    inflateEnd(&z);
    // Still Z_OK here only when the loop stopped on the limit; a limit of 0 never runs the loop
    // and reports Limit.
    if (status == Z_STREAM_END) return TInflated::Ended;
    return status == Z_OK ? TInflated::Limit : TInflated::Error;
}
