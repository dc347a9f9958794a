// TADCachos: a disk built from files, the base of the formats that carry files rather than
// sectors (SCL). It makes a blank, formatted TR-DOS disk of 80 tracks and two sides and adds
// files to its catalogue, taking their sectors from the free space in order.
//
// A file is not catalogued when its sectors exceed the free sectors or when the catalogue's 128
// entries are taken; the caller still reads its data into the following sectors.
#pragma once

#include <cstdint>

#include "Discos/ArchivoDisco.h"
#include "ULA/TRDOS.h"

class TADCachos : public TArchivoDisco {
public:
    using TArchivoDisco::TArchivoDisco;

protected:
    // The blank TR-DOS disk: 80 tracks, two sides, an empty catalogue, 2544 free sectors from
    // track 1, the label "Tavirond".
    void MakeBlankDisk();
    void ResetCatalogue() { catalogued_ = 0; }
    // Catalogues a file: the 14 bytes of its header, the sector count in byte 13; bytes 14 and
    // 15 are filled with its first sector and track.
    void AddFile(TCatalogueEntry entry);

private:
    int catalogued_ = 0;
};
