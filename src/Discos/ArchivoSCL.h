// TArchivoSCL: SCL archives of TR-DOS files, read onto a blank TR-DOS disk (TADCachos).
//
//   "SINCLAIR"            8 bytes
//   file count            1 byte
//   headers               14 bytes per file: name 8, type 1, start 2, length 2, sectors 1
//   data                  the files' sectors one after another, 256 bytes each
//   checksum              4 bytes: the sum of every byte before it (not checked on reading)
//
// Reading lays the data into the disk's sectors in logical order from track 1 (the catalogue
// track left out) until the file ends. Writing takes the catalogue of the disk in the drive:
// every file not deleted, in catalogue order, with its sectors from where its entry says.
#pragma once

#include "Discos/ADCachos.h"

class TArchivoSCL : public TADCachos {
public:
    using TADCachos::TADCachos;
    void Save(TOutStream& out) override;

protected:
    void Read(TStream& stream) override;
};
