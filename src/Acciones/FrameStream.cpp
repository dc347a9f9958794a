/*
 * Reads and writes RZX frame data. The reader copies exact byte counts, either straight from the
 * stored bytes or through zlib inflate. The writer deflates every Write into a growing byte
 * vector, and one Finish ends the stream and hands over the bytes. Each z_stream_s is held in a
 * unique_ptr, set up in the constructor and ended in the destructor.
 */
#include "Acciones/FrameStream.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "Comun_S_C/Previo.h"

// Zlib's input pointer points into Source, so Source must stay unchanged while reading.
TFrameReader::TFrameReader(std::vector<uint8_t> bytes, bool compressed) : Source(std::move(bytes)) {
    if (!compressed) return;
    // make_unique value-initialises the stream, so its null allocator fields make zlib use its
    // defaults.
    Zlib = std::make_unique<z_stream_s>();
    if (inflateInit(Zlib.get()) != Z_OK) throw TFormatError("RZX: cannot start zlib");
    Zlib->next_in = Source.data();
    Zlib->avail_in = static_cast<uInt>(Source.size());
}

TFrameReader::~TFrameReader() {
    if (Zlib) inflateEnd(Zlib.get());
}

bool TFrameReader::Read(uint8_t* dest, size_t count) {
    if (!Zlib) {
        // Pos never passes Source.size(), so the subtraction cannot wrap; a short read copies
        // nothing and leaves Pos unchanged.
        if (Source.size() - Pos < count) return false;
        std::memcpy(dest, Source.data() + Pos, count);
        Pos += count;
        return true;
    }
    Zlib->next_out = dest;
    Zlib->avail_out = static_cast<uInt>(count);
    while (Zlib->avail_out > 0 && !Ended) {
        const int status = inflate(Zlib.get(), Z_NO_FLUSH);
        // The end of the stream, an error, or no progress with the input spent.
        if (status != Z_OK) Ended = true;
    }
    // On false, dest may already hold some inflated bytes.
    return Zlib->avail_out == 0;
}

TFrameWriter::TFrameWriter() : Zlib(std::make_unique<z_stream_s>()) {
    if (deflateInit(Zlib.get(), Z_BEST_COMPRESSION) != Z_OK) throw TFormatError("RZX: cannot start zlib");
}

TFrameWriter::~TFrameWriter() { deflateEnd(Zlib.get()); }

// Drains deflate in 16 KB chunks. With Z_NO_FLUSH it stops once the input is spent and a chunk
// came back short of full. With Z_FINISH it loops until Z_STREAM_END.
void TFrameWriter::Run(int flush) {
    uint8_t chunk[16384];
    do {
        Zlib->next_out = chunk;
        Zlib->avail_out = sizeof chunk;
        const int status = deflate(Zlib.get(), flush);
        Out.insert(Out.end(), chunk, chunk + (sizeof chunk - Zlib->avail_out));
        if (status == Z_STREAM_END || status == Z_STREAM_ERROR) return;
    } while (Zlib->avail_in > 0 || Zlib->avail_out == 0 || flush == Z_FINISH);
}

void TFrameWriter::Write(const uint8_t* data, size_t count) {
    // zlib's next_in is not const, but deflate only reads through it.
    Zlib->next_in = const_cast<Bytef*>(data);
    Zlib->avail_in = static_cast<uInt>(count);
    Run(Z_NO_FLUSH);
}

std::vector<uint8_t> TFrameWriter::Finish() {
    // No more input; Z_FINISH flushes the data deflate is holding and writes the stream's trailer.
    Zlib->next_in = nullptr;
    Zlib->avail_in = 0;
    Run(Z_FINISH);
    return std::move(Out);
}
