/*
 * Starts each load from an empty disk with a zero byte count, then lets the format's Read fill it,
 * counting every sector made against MaxDiskBytes.
 */
#include "Discos/ArchivoDisco.h"

#include "Comun_S_C/Previo.h"

void TArchivoDisco::Load(TStream stream, bool protect) {
    Drive.NewDisk(protect);
    bytesMade_ = 0;
    Read(stream);
}

TSector& TArchivoDisco::AddSector(TPista& track, uint8_t c, uint8_t h, uint8_t r, uint8_t n, int32_t length) {
    bytesMade_ += length;
    if (bytesMade_ > MaxDiskBytes) throw TFormatError("the disk image holds more than a disk can");
    return track.Add(c, h, r, n, length);
}
