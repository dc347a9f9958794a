// What the file commands take from a file's name.
#pragma once

#include <string>

// The upper-cased last three characters of a file name ("Z80", ".SP", "FSU"...).
std::string FileExtension(const std::string& fileName);
