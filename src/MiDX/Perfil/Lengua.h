// The language files: every text of the program that changes with the language, read from
// Lenguas/<name>.txt (the private-profile layout of Moxtel.ini) beside the program.
//
// LanguageKeys() is the one list of every section and key the program reads, in the order they
// are applied, each with the way its value is used. TLengua holds the values of one language;
// `Lengua` is the current one, which the desktop program's forms and the runner's messages read.
// A missing file, section or key gives an empty text, never a failure.
//
// Claves.cpp: the key table. Lengua.cpp: loading, splitting and the list of languages.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// How a value is used.
enum class TUso {
    Whole,          // the entire value
    Caption,        // the part before the first "|" (the whole value without one)
    CaptionAndHint, // the part before the first "|" is the caption, the rest the hint
};

struct TClave {
    const char* Seccion;
    const char* Nombre;
    TUso Uso;
};

// Every section and key, in the order of application.
std::span<const TClave> LanguageKeys();

// The longest hint kept; longer ones are cut.
constexpr std::size_t MaxHintLength = 999;

struct TCaptionHint {
    std::string Caption;
    std::string Hint;
};
// Splits at the first "|": the caption before it, the rest (at most MaxHintLength bytes, never
// cutting a UTF-8 character) as the hint; without "|" the hint is empty.
TCaptionHint SplitCaptionHint(std::string_view value);

class TLengua {
public:
    // Reads folder/<name>.txt: every key of the table, each with an empty default. False (and
    // every text empty) when the file is missing or unreadable.
    bool Load(const std::string& folder, const std::string& name);
    // Every text empty, no name.
    void Clear();

    const std::string& Name() const { return Nombre; }
    // The whole value of a key; empty for a key not in the table.
    const std::string& Text(std::string_view section, std::string_view key) const;
    // The value of the key at index i of LanguageKeys().
    const std::string& TextAt(std::size_t i) const;
    std::string Caption(std::string_view section, std::string_view key) const;
    // A text of section ERRORES followed by detail (a file name, a reason).
    std::string Error(std::string_view key, std::string_view detail = {}) const;

private:
    std::string Nombre;
    std::vector<std::string> Valores; // parallel to LanguageKeys(); empty before Load
};

inline TLengua Lengua;

// The file of a language: folder/<name>.txt; its flag picture: folder/<name>.bmp.
std::string LanguageFile(const std::string& folder, const std::string& name);
std::string FlagFile(const std::string& folder, const std::string& name);
// Its help page: folder/<name>.html, or folder/English.html when the language has none.
std::string HelpFile(const std::string& folder, const std::string& name);
// The languages in folder: every "*.txt" without its extension, sorted.
std::vector<std::string> LanguageNames(const std::string& folder);

// The language used when none is chosen.
constexpr const char* DefaultLanguage = "Castellano";
// The language of the system's locale, for the desktop program before the user chooses one: the
// first of LC_ALL, LC_MESSAGES and LANG that is set; "Castellano" for Spanish ("es", "es_ES.UTF-8"),
// "English" for any other or none.
std::string SystemLanguage();
