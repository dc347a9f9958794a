/*
 * Keeps a profile as a vector of lines, each with its text as read plus, for sections and keys, a
 * parsed name and value. Parse classifies each line once. Reads look up the first matching
 * section, then the first matching key before the next section header, comparing names without
 * ASCII case. Writes rebuild or insert a single line and leave the rest alone, so Text, and Save
 * through SaveFile, give back every unchanged line as it was, with "\n" endings.
 */
#include "MiDX/Perfil/Perfil.h"

#include <charconv>
#include <filesystem>
#include <fstream>

#include "Comun_S_C/FormatError.h"
#include "Comun_S_C/SaveFile.h"

namespace {

constexpr std::string_view Spaces = " \t\r";

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(Spaces);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(Spaces) - first + 1);
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Only ASCII letters fold; bytes of UTF-8 characters must match exactly.
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

// Rejects names Parse would not read back as written: surrounding spaces would be trimmed, "=",
// brackets or line breaks would split or misclassify the line, and a key starting with ";" or "#"
// would be taken as a comment.
bool ReadableName(std::string_view name, bool isKey) {
    if (name.empty() || name != Trim(name)) return false;
    if (name.find_first_of("=[]\r\n") != std::string_view::npos) return false;
    return !isKey || (name.front() != ';' && name.front() != '#');
}

} // namespace

TPerfil::TPerfil(std::string_view text) { Parse(text); }

void TPerfil::Parse(std::string_view text) {
    Lineas.clear();
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    // Key lines before the first section header stay Other lines, so they are kept but never read.
    bool inSection = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);

        TLinea line;
        // Texto drops only a trailing carriage return, so CRLF files are written back with plain
        // "\n" endings while the rest of each line stays byte for byte.
        line.Texto = std::string(raw.ends_with('\r') ? raw.substr(0, raw.size() - 1) : raw);
        const std::string_view body = Trim(raw);
        const std::size_t close = body.find(']');
        const std::size_t equals = body.find('=');
        // The name runs from "[" to the first "]", and anything after that bracket is ignored, so
        // "[Video] ; note" is section Video.
        if (body.starts_with('[') && close != std::string_view::npos) {
            line.Tipo = TLinea::TTipo::Section;
            line.Nombre = Trim(body.substr(1, close - 1));
            inSection = true;
        } else if (inSection && equals != std::string_view::npos && equals > 0 && body.front() != ';' &&
                   body.front() != '#') {
            // Requires a non-empty name before the first "=", so a line starting with "=", ";" or
            // "#" stays Other. The value is everything after that "=", so "a=b=c" is key a with
            // value "b=c".
            line.Tipo = TLinea::TTipo::Key;
            line.Nombre = Trim(body.substr(0, equals));
            line.Valor = Unquote(Trim(body.substr(equals + 1)));
        }
        Lineas.push_back(std::move(line));
    }
}

bool TPerfil::Load(const std::string& fileName) {
    Lineas.clear();
    LastError.clear();
    std::ifstream file(fileName, std::ios::binary);
    if (!file) {
        std::error_code error;
        // A file that does not exist is an empty profile, not an error; only an existing file that
        // cannot be opened fails.
        if (!std::filesystem::exists(fileName, error)) return true;
        LastError = "cannot read " + fileName;
        return false;
    }
    // Asks for one byte more than the limit: if gcount reaches MaxFileBytes + 1 the file is too
    // large, with no need to know its size beforehand.
    std::string text(MaxFileBytes + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Only bad() counts as failure, since a file shorter than the request sets eof and fail, which
    // is the normal case here.
    if (file.bad()) {
        LastError = "cannot read " + fileName;
        return false;
    }
    text.resize(static_cast<std::size_t>(file.gcount()));
    if (text.size() > MaxFileBytes) {
        LastError = fileName + " is larger than a settings file can be";
        return false;
    }
    Parse(text);
    return true;
}

bool TPerfil::Save(const std::string& fileName) {
    LastError.clear();
    const std::string text = Text();
    try {
        SaveFile(fileName, std::vector<uint8_t>(text.begin(), text.end()));
    } catch (const TFormatError& error) {
        LastError = error.what();
        return false;
    }
    return true;
}

std::string TPerfil::Text() const {
    std::string text;
    for (const TLinea& line : Lineas) text += line.Texto + '\n';
    return text;
}

std::size_t TPerfil::FindSection(std::string_view section) const {
    for (std::size_t i = 0; i < Lineas.size(); ++i)
        if (Lineas[i].Tipo == TLinea::TTipo::Section && SameName(Lineas[i].Nombre, section)) return i;
    return Lineas.size();
}

std::size_t TPerfil::SectionEnd(std::size_t sectionLine) const {
    std::size_t i = sectionLine + 1;
    while (i < Lineas.size() && Lineas[i].Tipo != TLinea::TTipo::Section) ++i;
    return i;
}

std::size_t TPerfil::FindKey(std::size_t sectionLine, std::string_view key) const {
    const std::size_t end = SectionEnd(sectionLine);
    for (std::size_t i = sectionLine + 1; i < end; ++i)
        if (Lineas[i].Tipo == TLinea::TTipo::Key && SameName(Lineas[i].Nombre, key)) return i;
    return Lineas.size();
}

bool TPerfil::HasKey(std::string_view section, std::string_view key) const {
    const std::size_t sectionLine = FindSection(section);
    return sectionLine < Lineas.size() && FindKey(sectionLine, key) < Lineas.size();
}

std::vector<std::string> TPerfil::Sections() const {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < Lineas.size(); ++i)
        if (Lineas[i].Tipo == TLinea::TTipo::Section && FindSection(Lineas[i].Nombre) == i)
            names.push_back(Lineas[i].Nombre);
    return names;
}

std::vector<std::string> TPerfil::Keys(std::string_view section) const {
    std::vector<std::string> names;
    const std::size_t sectionLine = FindSection(section);
    if (sectionLine == Lineas.size()) return names;
    for (std::size_t i = sectionLine + 1; i < SectionEnd(sectionLine); ++i)
        if (Lineas[i].Tipo == TLinea::TTipo::Key && FindKey(sectionLine, Lineas[i].Nombre) == i)
            names.push_back(Lineas[i].Nombre);
    return names;
}

std::string TPerfil::ReadString(std::string_view section, std::string_view key, std::string_view def) const {
    const std::size_t sectionLine = FindSection(section);
    if (sectionLine == Lineas.size()) return std::string(def);
    const std::size_t keyLine = FindKey(sectionLine, key);
    return keyLine == Lineas.size() ? std::string(def) : Lineas[keyLine].Valor;
}

int TPerfil::ReadInteger(std::string_view section, std::string_view key, int def) const {
    const std::string text = ReadString(section, key, {});
    std::string_view digits = text;
    // from_chars accepts a minus sign but not a plus, so one leading "+" is removed first. "12x",
    // an empty value and numbers outside the int range all give def.
    if (digits.starts_with('+')) digits.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return def;
    return value;
}

bool TPerfil::ReadBool(std::string_view section, std::string_view key, bool def) const {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

bool TPerfil::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    if (!ReadableName(section, false) || !ReadableName(key, true)) return false;
    std::string oneLine(value);
    for (char& c : oneLine)
        if (c == '\r' || c == '\n') c = ' ';
    // Quotes keep spaces at either end, and a value already in quotes, as they are.
    const bool quote = !oneLine.empty() && (Trim(oneLine) != oneLine || Unquote(oneLine) != oneLine);

    TLinea line;
    line.Tipo = TLinea::TTipo::Key;
    line.Nombre = key;
    line.Valor = oneLine;
    line.Texto = std::string(key) + '=' + (quote ? '"' + oneLine + '"' : oneLine);

    std::size_t sectionLine = FindSection(section);
    if (sectionLine == Lineas.size()) {
        // A blank line separates the new section from a last line that has text; none is added to
        // an empty profile or after a blank line.
        if (!Lineas.empty() && !Trim(Lineas.back().Texto).empty()) Lineas.push_back({});
        TLinea header;
        header.Tipo = TLinea::TTipo::Section;
        header.Nombre = section;
        header.Texto = '[' + std::string(section) + ']';
        Lineas.push_back(std::move(header));
        Lineas.push_back(std::move(line));
        return true;
    }
    const std::size_t keyLine = FindKey(sectionLine, key);
    if (keyLine < Lineas.size()) {
        line.Nombre = Lineas[keyLine].Nombre;
        // Keeps the name as the file spells it: writing key "volume" over "Volume=3" produces
        // "Volume=" followed by the new value.
        line.Texto = line.Nombre + line.Texto.substr(key.size());
        Lineas[keyLine] = std::move(line);
        return true;
    }
    // After the section's last key, so blank lines and comments before the next section stay there.
    std::size_t insertAt = sectionLine + 1;
    for (std::size_t i = sectionLine + 1; i < SectionEnd(sectionLine); ++i)
        if (Lineas[i].Tipo == TLinea::TTipo::Key) insertAt = i + 1;
    Lineas.insert(Lineas.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(line));
    return true;
}

bool TPerfil::WriteInteger(std::string_view section, std::string_view key, int value) {
    return WriteString(section, key, std::to_string(value));
}

bool TPerfil::WriteBool(std::string_view section, std::string_view key, bool value) {
    return WriteString(section, key, value ? "1" : "0");
}
