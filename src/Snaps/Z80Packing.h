// The run-length packing of Z80 snapshot memory blocks.
//
// ED ED n b stands for n copies of b (n = 0: 256 copies); ED followed by any other byte stands
// for those two bytes; any other byte stands for itself.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ULA/Memory.h"

// A block stored as the page's 16384 bytes as they are.
constexpr uint32_t UnpackedBlock = 0xFFFF;
// Room PackZ80 needs: no page byte ever costs more than two packed bytes.
constexpr size_t PackedPageCapacity = 2 * PageSize;

// Decodes source (sourceSize bytes) into destination until count bytes are produced or the
// source ends; a run reaching past count is cut there, and a run cut short by the end of the
// source is dropped. Returns the number of bytes produced.
size_t UnpackZ80(uint8_t* destination, const uint8_t* source, size_t sourceSize, size_t count);

// Decodes source into page (PageSize bytes) and tells whether it is exactly one page's packing:
// PageSize bytes made, every source byte used, no run cut at the page's end.
bool UnpackZ80Page(uint8_t* page, const uint8_t* source, size_t sourceSize);

// Packs one 16 KB page into destination (PackedPageCapacity bytes) and returns the packed
// length; when packing saves nothing, destination receives the page as it is and the result is
// UnpackedBlock.
uint32_t PackZ80(const uint8_t* page, uint8_t* destination);
