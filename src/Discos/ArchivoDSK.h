// TArchivoDSK: the DSK disk image, read in its standard ("MV - CPC") and EXTENDED forms and
// always written in the EXTENDED form.
//
// Layout: a 256-byte disk information block (the first byte tells the form: "E" EXTENDED, "M"
// standard; tracks at 0x30, sides at 0x31; EXTENDED files add a table of track block sizes from
// 0x34, one byte per track and side), then for each track and within it each side a 256-byte
// track information block (sector size code at 0x14, sector count at 0x15, then 8 bytes per
// sector from 0x18: C, H, R, N, ST1, ST2, a 16-bit length) followed at once by the sectors' data.
//
// Reading takes the tracks in file order, side by side. An EXTENDED track whose size entry is 0
// is unformatted: it has no block in the file and becomes a track without sectors. A standard
// file's sectors are 128 << N bytes (8192 read as 6144) in slots of 128 << the track's size
// code, the position moving to the next slot after each. A track block describes at most 29
// sectors, and that bounds the count read and written. A file that ends early leaves the rest of
// its tracks without sectors.
//
// Writing: the header ("EXTENDED CPC DSK File\r\nDisk-Info\r\n", creator "Moxtel"), then each
// track block (size code 2, gap 0, filler 0) with its sectors' data exactly their length, no
// rounding and no gap. The size table holds the first 204 track-and-side entries.
#pragma once

#include "Discos/ArchivoDisco.h"

class TArchivoDSK : public TArchivoDisco {
public:
    using TArchivoDisco::TArchivoDisco;
    void Save(TOutStream& out) override;

protected:
    void Read(TStream& stream) override;

private:
    // One track's block and data, from the stream into track.
    void ReadTrack(TStream& stream, TPista& track, bool extended);
};

// The most sectors one track information block describes.
constexpr int32_t DskSectorsPerBlock = (256 - 0x18) / 8;
