// The byte stream a tape object owns: the whole image in memory, read with a cursor.
//
// Every read is bounded by the image: the cursor never leaves 0 to Size(), and bytes asked for
// past the end read as 0 (a short read), so nothing a file holds can reach outside it.
// Multi-byte numbers are little-endian.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TStream {
public:
    explicit TStream(std::vector<uint8_t> bytes) : Bytes(std::move(bytes)) {}
    // The whole file; throws std::runtime_error when it cannot be read, and TFormatError when it
    // is larger than limit bytes (read nothing of it then), so no file can take memory or time
    // beyond a bound.
    static TStream FromFile(const std::string& fileName, int64_t limit = MaxImageBytes);

    // The largest tape image or archive read: far beyond any real one.
    static constexpr int64_t MaxImageBytes = 64 << 20;

    int64_t Size() const { return static_cast<int64_t>(Bytes.size()); }
    // The whole image, Size() bytes.
    const uint8_t* Data() const { return Bytes.data(); }
    int64_t Position() const { return Pos; }
    bool AtEnd() const { return Pos >= Size(); }
    // Bytes between the cursor and the end.
    int64_t Remaining() const { return Size() - Pos; }
    // Moves the cursor, clamped to the image.
    void Seek(int64_t position) {
        if (position > Size()) Overran = true;
        Pos = position < 0 ? 0 : (position > Size() ? Size() : position);
    }
    void Skip(int64_t count) { Seek(Pos + count); }
    // Whether a read or a move went past the end since the image was made (a header cut short).
    bool RanPastEnd() const { return Overran; }

    uint8_t Byte() { return Pos < Size() ? Bytes[Pos++] : PastEnd(); }
    uint32_t Word() { return Number(2); }
    uint32_t Word3() { return Number(3); }
    uint32_t Long() { return Number(4); }
    // Copies up to count bytes to dest; returns how many the image had.
    int64_t Read(uint8_t* dest, int64_t count);

private:
    // A byte asked for past the end: 0, and noted.
    uint8_t PastEnd();
    uint32_t Number(int bytes) {
        uint32_t value = 0;
        for (int i = 0; i < bytes; ++i) value |= uint32_t(Byte()) << (8 * i);
        return value;
    }

    std::vector<uint8_t> Bytes;
    int64_t Pos = 0;
    bool Overran = false;
};
