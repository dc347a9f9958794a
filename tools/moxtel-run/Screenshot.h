// Saving the picture: .png of the 320 x 240 picture, .bmp as the window's "Grabar bmp" writes
// it (4 bits a pixel, without flash), or .scr, the 6912 bytes of screen memory. The file is written beside
// its final name and renamed over it, so a failed write leaves any earlier file whole.
#pragma once

#include <string>

#include "ULA/Picture.h"

// Throws TRunError for an unknown extension or a failed write.
void SaveScreenshot(const std::string& fileName, const TPicture& picture);
