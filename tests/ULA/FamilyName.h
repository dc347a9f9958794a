// The family labels of the case tables ("48K", "+3", "Pentagon", "none") turned into names for
// parameterised cases, which take letters, digits and underscores only.
#pragma once

#include <cctype>
#include <string>

inline std::string FamilyName(std::string family) {
    if (family.starts_with('+')) return "Plus" + family.substr(1);
    if (std::isdigit(static_cast<unsigned char>(family[0]))) return "Spectrum" + family;
    family[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(family[0])));
    return family;
}
