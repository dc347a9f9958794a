/*
 * Gives the last three characters of a name, upper-cased; a shorter name is taken whole.
 */
#include "Comun_S_C/FileNames.h"

#include <algorithm>
#include <cctype>

std::string FileExtension(const std::string& fileName) {
    std::string ext = fileName.size() >= 3 ? fileName.substr(fileName.size() - 3) : fileName;
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::toupper(c); });
    return ext;
}
