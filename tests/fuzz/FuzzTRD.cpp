// TRD images: each disk type, a short image, and any other bytes. The image is read into drive A
// of a Beta disk controller, written back as TRD and SCL, and its catalogue scanned.
#include "Discos/ArchivoSCL.h"
#include "Discos/ArchivoTRD.h"
#include "FuzzReader.h"
#include "ULA/FDCVG.h"

namespace {

// A TRD of the disk type, its sectors numbered, cut to `bytes`.
std::vector<uint8_t> Trd(uint8_t type, size_t bytes) {
    std::vector<uint8_t> file(bytes);
    for (size_t i = 0; i < bytes; ++i) file[i] = uint8_t(i / 256);
    if (bytes > 0x8E3) file[0x8E3] = type;
    return file;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return FuzzStart({{"80x2.trd", [] { return Trd(0x16, 655360); }},
                      {"40x1.trd", [] { return Trd(0x19, 163840); }},
                      {"short.trd", [] { return Trd(0x17, 0x1000); }}});
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TFDC_VG fdc;
    TUnidad& drive = fdc.DriveA();
    try {
        TArchivoTRD(drive).Load(TStream(std::vector<uint8_t>(data, data + size)), false);
    } catch (const TFormatError&) {
    }
    TOutStream trd, scl;
    TArchivoTRD(drive).Save(trd);
    TArchivoSCL(drive).Save(scl);
    TRDOSBootProgram(drive);
    return 0;
}
