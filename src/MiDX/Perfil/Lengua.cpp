#include "MiDX/Perfil/Lengua.h"

#include <algorithm>
#include <filesystem>

#include "MiDX/Perfil/Perfil.h"

namespace {

const std::string Empty;

// The longest prefix of text within limit bytes that does not end inside a UTF-8 character.
std::string_view WholeCharacters(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text;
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
