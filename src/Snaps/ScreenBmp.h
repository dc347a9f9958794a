// "Grabar bmp": the picture on show as a standard 4-bit BMP of 320 x 240 pixels whose palette is
// the 16 Spectrum colours. The border comes from FrameBuffer; the paper (rows 24 to 215, columns
// 32 to 287) is drawn anew from the captured cells, bright as the attribute says and without
// flash. Two pixels a byte, the first in the high nibble; rows bottom-up as BMP keeps them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Snaps/SnapshotFiles.h"
#include "ULA/UlaTables.h"

constexpr uint32_t BmpHeaderBytes = 14 + 40 + 16 * 4; // file header, info header, palette
constexpr uint32_t BmpRowBytes = PictureWidth / 2;    // already a multiple of 4
constexpr uint32_t BmpFileBytes = BmpHeaderBytes + BmpRowBytes * PictureHeight;

// The palette index of every pixel, rows from the top: the picture the BMP holds.
std::vector<uint8_t> BmpPixels();
// The whole file.
std::vector<uint8_t> ScreenBmp();
// Writes ScreenBmp under fileName, replacing the file whole; "Error Snapshot" when it cannot.
// The emulation may run meanwhile: a frame half drawn shows as such.
TFileOutcome SaveBmpFile(const std::string& fileName);
