/*
 * Holds one language's texts in a vector parallel to LanguageKeys(). Load reads every key of that
 * table from the language file through TPerfil. Text, Caption and Error find a key's index by a
 * linear scan of the table and return the stored value. SplitCaptionHint cuts a value at its first
 * bar and trims the hint to whole UTF-8 characters. The free functions build the paths of a
 * language's text, flag and help files, list the languages in a folder and pick a starting
 * language from the locale variables.
 */
#include "MiDX/Perfil/Lengua.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "MiDX/Perfil/Perfil.h"

namespace {

// Returned by reference for every missing text, so it must outlive any caller holding the result.
const std::string Empty;

// The longest prefix of text within limit bytes that does not end inside a UTF-8 character.
std::string_view WholeCharacters(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text;
    // Steps back over continuation bytes (10xxxxxx) from the first byte past the limit: for "ab"
    // followed by the two-byte "é" and limit 3, text[3] is a continuation byte, so end becomes 2
    // and "ab" is kept.
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

} // namespace

TCaptionHint SplitCaptionHint(std::string_view value) {
    const std::size_t bar = value.find('|');
    if (bar == std::string_view::npos) return {std::string(value), {}};
    return {std::string(value.substr(0, bar)),
            std::string(WholeCharacters(value.substr(bar + 1), MaxHintLength))};
}

bool TLengua::Load(const std::string& folder, const std::string& name) {
    Clear();
    Nombre = name;
    const std::string file = LanguageFile(folder, name);
    TPerfil perfil;
    std::error_code error;
    // Short-circuits, so a file that is not a regular file is never opened; either way every key
    // below is still filled, with empty text, so TextAt stays in range.
    const bool present = std::filesystem::is_regular_file(file, error) && perfil.Load(file);
    const std::span<const TClave> keys = LanguageKeys();
    Valores.resize(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        Valores[i] = perfil.ReadString(keys[i].Seccion, keys[i].Nombre, {});
    return present;
}

void TLengua::Clear() {
    Nombre.clear();
    Valores.clear();
}

const std::string& TLengua::TextAt(std::size_t i) const { return i < Valores.size() ? Valores[i] : Empty; }

const std::string& TLengua::Text(std::string_view section, std::string_view key) const {
    const std::span<const TClave> keys = LanguageKeys();
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i].Seccion == section && keys[i].Nombre == key) return TextAt(i);
    return Empty;
}

std::string TLengua::Caption(std::string_view section, std::string_view key) const {
    return SplitCaptionHint(Text(section, key)).Caption;
}

std::string TLengua::Error(std::string_view key, std::string_view detail) const {
    return Text("ERRORES", key) + std::string(detail);
}

std::string LanguageFile(const std::string& folder, const std::string& name) {
    return (std::filesystem::path(folder) / (name + ".txt")).string();
}

std::string FlagFile(const std::string& folder, const std::string& name) {
    return (std::filesystem::path(folder) / (name + ".bmp")).string();
}

std::string HelpFile(const std::string& folder, const std::string& name) {
    const std::filesystem::path own = std::filesystem::path(folder) / (name + ".html");
    std::error_code error;
    return std::filesystem::exists(own, error) ? own.string()
                                               : (std::filesystem::path(folder) / "English.html").string();
}

std::vector<std::string> LanguageNames(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::filesystem::path& path = it->path();
        if (path.extension() == ".txt" && it->is_regular_file(error)) names.push_back(path.stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string SystemLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        const std::string_view locale(value);
        // Matches "es" alone or followed by a separator, so "es_ES.UTF-8" counts but "est" does
        // not; only the first variable that is set decides.
        const bool spanish = locale.substr(0, 2) == "es" &&
                             (locale.size() == 2 || locale[2] == '_' || locale[2] == '.' || locale[2] == '@');
        return spanish ? DefaultLanguage : "English";
    }
    return "English";
}
