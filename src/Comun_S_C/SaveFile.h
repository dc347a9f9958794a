// Saving a whole file in one step, so that a failure never leaves half a file behind.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes bytes to a temporary file beside fileName and renames it over fileName; throws
// TFormatError (Comun_S_C/FormatError.h) when either step fails, and leaves no temporary file then.
void SaveFile(const std::string& fileName, const std::vector<uint8_t>& bytes);
