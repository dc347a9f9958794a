// ASCII case folding of names: file extensions, ZIP member names, MIME keys. Bytes above 127
// pass unchanged, whatever the locale.
#pragma once

#include <algorithm>
#include <cctype>
#include <string>

inline std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return c < 128 ? static_cast<char>(std::toupper(c)) : static_cast<char>(c);
    });
    return text;
}

inline std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return c < 128 ? static_cast<char>(std::tolower(c)) : static_cast<char>(c);
    });
    return text;
}
