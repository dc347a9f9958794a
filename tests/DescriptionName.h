// A case's description turned into a name for a parameterised case, which takes letters, digits
// and underscores only: each word capitalised, a plus sign spelt out, everything else dropped.
// "400 T-states ago" gives "400TStatesAgo", "+ is no key" gives "PlusIsNoKey".
#pragma once

#include <cctype>
#include <string>

inline std::string DescriptionName(const char* what) {
    std::string name;
    bool wordStart = true;
    for (const char* p = what; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == '+') {
            name += "Plus";
            wordStart = true;
            continue;
        }
        if (!std::isalnum(c)) {
            wordStart = true;
            continue;
        }
        name += wordStart ? static_cast<char>(std::toupper(c)) : *p;
        wordStart = false;
    }
    return name;
}
