// SCL archives: a few files, more files than the catalogue holds, an archive cut short, and any
// other bytes. The archive is read into drive A of a Beta disk controller and written back as
// SCL and TRD.
#include "Discos/ArchivoSCL.h"
#include "Discos/ArchivoTRD.h"
#include "FuzzReader.h"
#include "ULA/FDCVG.h"

namespace {

// An archive of `files` files of `sectors` sectors each, with its checksum.
std::vector<uint8_t> Scl(int files, int sectors) {
    std::vector<uint8_t> file = {'S', 'I', 'N', 'C', 'L', 'A', 'I', 'R', uint8_t(files)};
    for (int f = 0; f < files; ++f) {
        const uint8_t header[14] = {
            'f', 'i', 'l', 'e', ' ', ' ', ' ', uint8_t('a' + f % 26), 'B', 10, 0, 10, 0, uint8_t(sectors)};
        file.insert(file.end(), header, header + 14);
    }
    file.insert(file.end(), size_t(files) * size_t(sectors) * 256, 0x55);
    uint32_t sum = 0;
    for (uint8_t b : file) sum += b;
    for (int i = 0; i < 4; ++i) file.push_back(uint8_t(sum >> (8 * i)));
    return file;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return FuzzStart({{"three.scl", [] { return Scl(3, 2); }},
                      {"many.scl", [] { return Scl(140, 1); }},
                      {"cut.scl", [] {
                           std::vector<uint8_t> file = Scl(2, 3);
                           file.resize(file.size() / 2);
                           return file;
                       }}});
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TFDC_VG fdc;
    TUnidad& drive = fdc.DriveA();
    try {
        TArchivoSCL(drive).Load(TStream(std::vector<uint8_t>(data, data + size)), false);
    } catch (const TFormatError&) {
    }
    TOutStream trd, scl;
    TArchivoSCL(drive).Save(scl);
    TArchivoTRD(drive).Save(trd);
    return 0;
}
