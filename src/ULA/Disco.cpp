/*
 * Sectors are held through shared pointers. Replacing a track or clearing the side lists only
 * drops the disk's references, so a controller's TSectorRef keeps its sector alive.
 */
#include "ULA/Disco.h"

#include <algorithm>

namespace {

int32_t Bounded(int32_t length) { return std::clamp<int32_t>(length, 0, MaxSectorBytes); }

} // namespace

TSector::TSector(uint8_t c, uint8_t h, uint8_t r, uint8_t n, int32_t length)
    : C(c), H(h), R(r), N(n), Data(static_cast<size_t>(Bounded(length))), length_(Bounded(length)) {}

void TSector::SetLength(int32_t length) {
    length_ = Bounded(length);
    // The buffer only grows, so bytes beyond a shortened length survive.
    if (Data.size() < static_cast<size_t>(length_)) Data.resize(static_cast<size_t>(length_));
}

int64_t TPista::DataBytes() const {
    int64_t total = 0;
    // Sums the transfer lengths, not the buffer sizes, which may be larger.
    for (const TSectorRef& sector : sectors_) total += sector->Length();
    return total;
}

TSector& TPista::Add(uint8_t c, uint8_t h, uint8_t r, uint8_t n, int32_t length) {
    return Insert(Count(), c, h, r, n, length);
}

TSector& TPista::Insert(int32_t index, uint8_t c, uint8_t h, uint8_t r, uint8_t n, int32_t length) {
    const auto at = sectors_.begin() + std::clamp<int32_t>(index, 0, Count());
    return **sectors_.insert(at, std::make_shared<TSector>(c, h, r, n, length));
}

TPista& TPistas::Add() { return tracks_.emplace_back(); }

void TPistas::Clear(int32_t i) {
    // The old track's sectors live on while any TSectorRef still holds them.
    if (i >= 0 && i < Count()) tracks_[static_cast<size_t>(i)] = TPista();
}

void TUnidad::Eject() {
    Present = false;
    Protected = false;
}

void TUnidad::NewDisk(bool protect) {
    Eject();
    Present = true;
    Protected = protect;
    Sides = 1;
    Tracks = 40;
    for (TPistas& list : SideList) list.RemoveAll();
}

TPista* TUnidad::Track(int32_t side, int32_t cylinder) {
    // Bounded by the tracks the side list actually holds, not by Tracks.
    if (side < 0 || side > 1 || cylinder < 0 || cylinder >= SideList[side].Count()) return nullptr;
    return &SideList[side][cylinder];
}
