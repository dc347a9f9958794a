// The in-memory floppy disk, as both floppy controllers and every disk file see it: a drive
// holds up to two side lists, a side list is an ordered list of tracks (index = cylinder), a
// track an ordered list of sectors in the order they pass the head, and a sector carries its ID
// bytes, two stored status bytes and its data.
//
// Which side list is which depends on the controller: the +3 controller indexes them by the head
// of its commands (list 0 is head 0); the Beta disk controller by bit 4 of its system register,
// which is 1 for the first side, so a TR-DOS disk's first side is list 1 and its sectors carry H
// equal to their list's index.
//
// Every lookup is bounded: Track answers nullptr for a side or cylinder the disk does not have,
// and a sector's buffer always holds at least Length() bytes. A controller may keep a TSectorRef
// across port accesses; it stays valid even if the disk is changed or ejected meanwhile (the
// orphaned sector then simply belongs to no disk any more).
//
// Disco.cpp defines everything here.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// The largest size code a sector is given room for: 128 << 8 = 32768 bytes.
constexpr uint8_t MaxSizeCode = 8;
// The nominal size of size code n, 128 << n, with codes beyond MaxSizeCode taken as MaxSizeCode.
constexpr int32_t SectorSize(uint8_t n) { return 128 << (n > MaxSizeCode ? MaxSizeCode : n); }
// No sector is ever longer than this (the largest length an EXTENDED DSK can state).
constexpr int32_t MaxSectorBytes = 0xFFFF;
// What formatting may put on one track: 256 sectors of 512 bytes, far beyond what a real track
// holds, so a program formatting tracks over and over cannot grow the disk without limit.
constexpr int64_t MaxFormattedTrackBytes = 256 * 512;

// One sector: its ID (C, H, R, N), the +3 controller status bytes stored with it (ST1 carries
// the error bits of a copy-protected sector; bit 6 of ST2, the control mark, a sector written
// as deleted data) and its data.
struct TSector {
    // A sector of `length` bytes (clamped to 0..MaxSectorBytes), cleared, status bytes 0.
    TSector(uint8_t c, uint8_t h, uint8_t r, uint8_t n, int32_t length);

    // The number of data bytes the controller transfers for this sector.
    int32_t Length() const { return length_; }
    // Changes the transfer length (clamped to 0..MaxSectorBytes); a longer one enlarges the
    // buffer with cleared bytes, a shorter one keeps the bytes beyond it.
    void SetLength(int32_t length);

    uint8_t C, H, R, N;
    uint8_t ST1 = 0, ST2 = 0;
    std::vector<uint8_t> Data; // at least Length() bytes

private:
    int32_t length_;
};

using TSectorRef = std::shared_ptr<TSector>;

// One track: its sectors in physical order.
class TPista {
public:
    int32_t Count() const { return static_cast<int32_t>(sectors_.size()); }
    // The lengths of its sectors together.
    int64_t DataBytes() const;
    // Sector i, 0 <= i < Count().
    TSector& operator[](int32_t i) const { return *sectors_[static_cast<size_t>(i)]; }
    TSectorRef Ref(int32_t i) const { return sectors_[static_cast<size_t>(i)]; }
    // A new sector at the end of the track.
    TSector& Add(uint8_t c, uint8_t h, uint8_t r, uint8_t n, int32_t length);
    // A new sector before index (clamped to 0..Count()).
    TSector& Insert(int32_t index, uint8_t c, uint8_t h, uint8_t r, uint8_t n, int32_t length);

private:
    std::vector<TSectorRef> sectors_;
};

// One side of a disk: its tracks, index = cylinder.
class TPistas {
public:
    int32_t Count() const { return static_cast<int32_t>(tracks_.size()); }
    // Track i, 0 <= i < Count().
    TPista& operator[](int32_t i) { return tracks_[static_cast<size_t>(i)]; }
    const TPista& operator[](int32_t i) const { return tracks_[static_cast<size_t>(i)]; }
    // A new track without sectors at the end.
    TPista& Add();
    // Track i replaced by a new one without sectors (formatting); nothing when i is outside.
    void Clear(int32_t i);
    void RemoveAll() { tracks_.clear(); }

private:
    std::vector<TPista> tracks_;
};

// One drive and the disk in it.
class TUnidad {
public:
    explicit TUnidad(int32_t number) : Number(number) {}

    // Takes the disk out: not present, not protected, side lists kept until the next disk.
    void Eject();
    // The common start of every disk put in: ejects, then present, protected as given, one
    // side of 40 tracks announced and both side lists empty.
    void NewDisk(bool protect);

    // The track at cylinder on side list `side`; nullptr when the disk has no such track.
    TPista* Track(int32_t side, int32_t cylinder);

    bool Present = false;
    bool Protected = false;
    int32_t Sides = 1;   // sides of the disk image, 1 or 2
    int32_t Tracks = 40; // cylinders of the disk image
    int32_t Head = 0;    // head chosen by the last +3 controller command, 0 or 1
    int32_t Cylinder = 0;
    int32_t SectorIndex = 0; // index in the current track of the sector last passed
    const int32_t Number;    // 0 to 3: A to D
    std::array<TPistas, 2> SideList;
};
