// TArchivoTRD: TRD images, the sectors of a TR-DOS disk one after another in logical order
// (TRDOS.h), 256 bytes each. The disk type byte of the information sector (file offset 0x8E3)
// gives the geometry: 80 or 40 tracks, one or two sides.
//
// Reading a file shorter than its disk leaves the sectors it does not reach cleared. Writing
// takes the first 16 sectors of every track and side the drive announces, 256 bytes each: a
// sector that is missing or shorter (a disk not in TR-DOS geometry) is written as its bytes and
// then zeros, so any disk can be written and none is read beyond its buffer.
#pragma once

#include "Discos/ArchivoDisco.h"

class TArchivoTRD : public TArchivoDisco {
public:
    using TArchivoDisco::TArchivoDisco;
    void Save(TOutStream& out) override;

protected:
    void Read(TStream& stream) override;
};
