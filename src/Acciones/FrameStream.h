// The frame data of an RZX input-recording block: read through a zlib stream (or as stored),
// written through a zlib compressor at the best level.
//
// A reader pulls exactly the bytes asked for and says when the data ends first, so a file cut
// short or a zlib stream that ends early is seen at the frame it cuts; it never produces more
// than is asked for, whatever the stream claims.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct z_stream_s;

class TFrameReader {
public:
    // Over bytes, the frames to the end of the file; compressed: a zlib stream.
    TFrameReader(std::vector<uint8_t> bytes, bool compressed);
    ~TFrameReader();
    // Copies count bytes to dest; false when the data ends (or the zlib stream fails) first.
    bool Read(uint8_t* dest, size_t count);

private:
    std::vector<uint8_t> Source;
    size_t Pos = 0; // stored frames: the next byte of Source
    std::unique_ptr<z_stream_s> Zlib;
    bool Ended = false;
};

class TFrameWriter {
public:
    TFrameWriter();
    ~TFrameWriter();
    void Write(const uint8_t* data, size_t count);
    // Ends the zlib stream and gives all its bytes.
    std::vector<uint8_t> Finish();

private:
    void Run(int flush);

    std::unique_ptr<z_stream_s> Zlib;
    std::vector<uint8_t> Out;
};
