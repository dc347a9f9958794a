// ZIP archives made in a test: local headers with stored or raw-deflated members, ended by a
// central directory record's signature, as the reader walks them.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zipfixture {

using Bytes = std::vector<uint8_t>;

struct TEntry {
    std::string Name;
    Bytes Data;
    bool Deflate = true;
    uint16_t Flags = 0;
    uint16_t Method = 0; // 0: stored or deflated as Deflate says
};

inline Bytes RawDeflate(const Bytes& data) {
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    Bytes out(deflateBound(&z, uLong(data.size())));
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = uInt(data.size());
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

struct TArchive {
    Bytes B;
    void U16(unsigned v) { B.push_back(uint8_t(v)), B.push_back(uint8_t(v >> 8)); }
    void U32(unsigned v) { U16(v & 0xFFFF), U16(v >> 16); }
    TArchive& Add(const TEntry& e) {
        const Bytes packed = e.Deflate ? RawDeflate(e.Data) : e.Data;
        U32(0x04034B50);
        U16(20), U16(e.Flags), U16(e.Method ? e.Method : (e.Deflate ? 8 : 0));
        U32(0), U32(0); // time, date, CRC (not checked)
        U32(unsigned(packed.size())), U32(unsigned(e.Data.size()));
        U16(unsigned(e.Name.size())), U16(4);
        B.insert(B.end(), e.Name.begin(), e.Name.end());
        U32(0xCAFE); // an extra field
        B.insert(B.end(), packed.begin(), packed.end());
        return *this;
    }
    // A central directory record's signature ends the walk.
    Bytes End() {
        U32(0x02014B50);
        B.resize(B.size() + 60, 0);
        return B;
    }
};

} // namespace zipfixture
