// TPerfil: a settings file in the Windows private-profile layout, read and written in memory.
//
// The file is UTF-8 text of [section] lines and key=value lines; Moxtel.ini and the language
// files of Lenguas use it. Section and key names compare without regard to ASCII case, and the
// first of two equal sections or keys wins, as the platform's own profile functions behave.
// Spaces around names and values are dropped, and one pair of double quotes around a value is
// removed (so a value can keep leading or trailing spaces).
//
// Reading never fails: a line that is neither a section, a key=value pair, a comment (";" or
// "#") nor blank is kept untouched but ignored, and a missing key reads as the caller's default.
// Writing changes a key in place, appends a new key at the end of its section and a new section
// at the end of the file, so every other line (comments, order, unknown keys) survives a save.
// Save replaces the file in one step (a temporary file renamed over it).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class TPerfil {
public:
    // The largest file Load accepts; settings and language files are a few kilobytes.
    static constexpr std::size_t MaxFileBytes = 4 << 20;

    TPerfil() = default;
    // Parses text already in memory (a leading UTF-8 byte-order mark is skipped).
    explicit TPerfil(std::string_view text);

    // Reads fileName. A missing file gives an empty profile and true; an unreadable or oversized
    // one gives an empty profile, false and a message in Error().
    bool Load(const std::string& fileName);
    // Replaces fileName with the profile's text; false with a message in Error() when it cannot
    // (the old file is then untouched).
    bool Save(const std::string& fileName);
    const std::string& Error() const { return LastError; }

    // The value of key in section, or def when either is missing.
    std::string ReadString(std::string_view section, std::string_view key, std::string_view def) const;
    // A decimal integer (optionally signed); def when missing or not a number that fits an int.
    int ReadInteger(std::string_view section, std::string_view key, int def) const;
    // Any non-zero integer is true; def when missing or not a number.
    bool ReadBool(std::string_view section, std::string_view key, bool def) const;
    // True when the section holds the key.
    bool HasKey(std::string_view section, std::string_view key) const;
    // The names of the sections, and of the keys of one section, in file order (first of equals).
    std::vector<std::string> Sections() const;
    std::vector<std::string> Keys(std::string_view section) const;

    // Sets key in section, creating either as needed. Line breaks in the value become spaces
    // (a value is one line). False, and nothing written, for a name that cannot be read back:
    // empty, or holding "=", "[", "]" or a line break, or a key starting with ";" or "#".
    bool WriteString(std::string_view section, std::string_view key, std::string_view value);
    bool WriteInteger(std::string_view section, std::string_view key, int value);
    // Written as 1 or 0.
    bool WriteBool(std::string_view section, std::string_view key, bool value);

    // The whole file as Save writes it ("\n" line ends).
    std::string Text() const;

private:
    // One line of the file: its text as read or written, and what it holds.
    struct TLinea {
        enum class TTipo { Other, Section, Key };
        TTipo Tipo = TTipo::Other;
        std::string Texto;
        std::string Nombre; // the section's or key's name
        std::string Valor;  // a key's value, spaces and quotes removed
    };

    void Parse(std::string_view text);
    // Index of the section's line, or Lineas.size() when missing.
    std::size_t FindSection(std::string_view section) const;
    // Index of the key's line in the section starting at sectionLine, or Lineas.size().
    std::size_t FindKey(std::size_t sectionLine, std::string_view key) const;
    // One past the last line of the section starting at sectionLine.
    std::size_t SectionEnd(std::size_t sectionLine) const;

    std::vector<TLinea> Lineas;
    std::string LastError;
};
