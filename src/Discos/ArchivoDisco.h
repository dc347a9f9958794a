// TArchivoDisco: the contract every disk file format follows (DSK, TRD, SCL). The media table
// (Medios/Formatos.h) picks a format by the file name's extension.
//
// A disk file object lives for one load or one save and is bound to a drive (always drive A).
// Load starts a new disk in the drive (ejects it, marks it present with the protection given,
// empties both side lists) and lets the format read the whole image; a disk file is never kept
// open. Save builds the whole file in memory; the caller then replaces the target in one step
// (SaveFile), so a failed save leaves the old file as it was.
//
// Every format problem throws TFormatError. The drive then holds a present disk whose side lists
// are as far as the reader got (empty when the header was refused). A reader bounds every count,
// length and offset it takes from the file: a file that promises more than it holds is read as
// far as it goes, and no image can make it hold more than MaxDiskBytes of sector data.
//
// ArchivoDisco.cpp: Load. Each format in a file of its own.
#pragma once

#include <memory>
#include <string>

#include "Comun_S_C/OutStream.h"
#include "Comun_S_C/Stream.h"
#include "ULA/Disco.h"
#include "ULA/Models.h"

// The most sector data a disk read from a file may hold; a real disk holds well under 2 MB.
constexpr int64_t MaxDiskBytes = 16 << 20;

class TArchivoDisco {
public:
    explicit TArchivoDisco(TUnidad& drive) : Drive(drive) {}
    virtual ~TArchivoDisco() = default;

    // A new disk in the drive, protected as given, filled from the image.
    void Load(TStream stream, bool protect);
    // The whole disk as a file of this format.
    virtual void Save(TOutStream& out) = 0;

protected:
    // Reads the image into the drive, whose side lists are empty.
    virtual void Read(TStream& stream) = 0;
    // Makes a sector at the end of track, counting its bytes against MaxDiskBytes; throws
    // TFormatError once the disk would hold more.
    TSector& AddSector(TPista& track, uint8_t c, uint8_t h, uint8_t r, uint8_t n, int32_t length);

    TUnidad& Drive;

private:
    int64_t bytesMade_ = 0;
};

// The class of a format on a drive.
using TDiskMaker = std::unique_ptr<TArchivoDisco> (*)(TUnidad& drive);
