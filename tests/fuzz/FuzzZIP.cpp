// ZIP archives: a deflated tape and a stored screen; the member taken for the tape dialog is then
// played, and the snapshot dialog's walk runs too.
#include <zlib.h>

#include "FuzzTape.h"
#include "Medios/Formatos.h"
#include "Zipi/Zipi.h"

namespace {

// Appends one ZIP local file header and its bytes to zip; compressed members are deflated, others
// are copied as they are.
void Member(std::vector<uint8_t>& zip, const std::string& name, const std::vector<uint8_t>& data,
            bool compressed) {
    std::vector<uint8_t> packed = data;
    if (compressed) {
        z_stream z{};
        // A negative window size makes zlib write raw deflate data with no zlib header or trailer,
        // which is what ZIP method 8 holds.
        deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        // deflateBound gives room enough for a single deflate call with Z_FINISH to finish the
        // whole input.
        packed.resize(deflateBound(&z, uLong(data.size())));
        z.next_in = const_cast<Bytef*>(data.data());
        z.avail_in = uInt(data.size());
        z.next_out = packed.data();
        z.avail_out = uInt(packed.size());
        deflate(&z, Z_FINISH);
        packed.resize(z.total_out);
        deflateEnd(&z);
    }
    // ZIP fields are little-endian: u16 pushes the low byte first, and u32 writes its low half
    // first.
    const auto u16 = [&zip](size_t v) { zip.push_back(uint8_t(v)), zip.push_back(uint8_t(v >> 8)); };
    const auto u32 = [&u16](size_t v) { u16(v & 0xFFFF), u16(v >> 16); };
    // The fields in order are the signature, version needed, flags, method (8 deflate, 0 stored),
    // time and date, then the CRC.
    u32(0x04034B50), u16(20), u16(0), u16(compressed ? 8 : 0), u32(0), u32(0);
    u32(packed.size()), u32(data.size()), u16(name.size()), u16(0);
    zip.insert(zip.end(), name.begin(), name.end());
    zip.insert(zip.end(), packed.begin(), packed.end());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return FuzzStart({{"tape-screen.zip", [] {
                           std::vector<uint8_t> zip;
                           Member(zip, "game.tap", {5, 0, 0xFF, 1, 2, 3, 0xFF}, true);
                           Member(zip, "game.scr", std::vector<uint8_t>(6912, 0x55), false);
                           return zip;
                       }}});
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A fresh TZipi for each dialog, so the snapshot walk leaves nothing behind for the tape one.
    for (const TMediaKind dialog : {TMediaKind::Snapshot, TMediaKind::Tape}) {
        TZipi zip;
        zip.Allowed = ArchiveMembers(dialog);
        zip.Screen = ArchiveScreen();
        zip.Extract(TStream(std::vector<uint8_t>(data, data + size)));
        // Only the tape dialog's chosen member is played, under the member's own name.
        if (dialog == TMediaKind::Tape && zip.MemberStream)
            FuzzTape(zip.MemberName, zip.MemberStream->Data(), size_t(zip.MemberStream->Size()));
    }
    return 0;
}
