/*
 * Makes Moxtel the opener of its file types on a freedesktop desktop by writing plain text files
 * under the user's data and config folders. RegisterFileTypes builds a desktop entry and a
 * shared-mime-info description from the media table's rows that carry a MIME type, writes each
 * only when its text changed, and runs update-mime-database when the description is new.
 * AssociateExtension and OpensWithMoxtel read mimeapps.list and the Salvado list into a TKeyFile,
 * query or edit one key of one section, and write the files back whole through WriteWhole. A
 * missing file always reads as empty.
 */
#include "MiDX/Asociaciones.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "Comun_S_C/CaseFold.h"
#include "Medios/Formatos.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* DefaultsSection = "[Default Applications]";
constexpr const char* SavedSection = "[Salvado]";

// The freedesktop folders, from the environment or their defaults under the home folder.
fs::path UserFolder(const char* variable, const char* fallback) {
    // Only an absolute value is taken, as the XDG base directory rules ask; an unset, empty or
    // relative one falls back to HOME, or to the current folder when HOME is unset.
    const char* value = std::getenv(variable);
    if (value && *value == '/') return value;
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : ".") / fallback;
}
fs::path DataHome() { return UserFolder("XDG_DATA_HOME", ".local/share"); }
fs::path ConfigHome() { return UserFolder("XDG_CONFIG_HOME", ".config"); }
fs::path DefaultsFile() { return ConfigHome() / "mimeapps.list"; }
fs::path SavedFile() { return ConfigHome() / "moxtel" / "Salvado.list"; }

bool WriteWhole(const fs::path& path, const std::string& text) {
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    // The text goes to a sibling file first and is then renamed over the target, so readers see
    // either the old file or the whole new one; the temporary is removed when the flush or the
    // rename fails.
    const fs::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) {
            fs::remove(temporary, error);
            return false;
        }
    }
    fs::rename(temporary, path, error);
    if (error) fs::remove(temporary, error);
    return !error;
}

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> Lines(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// A key of a section of a key file: its value, or nullptr when the key is absent.
struct TKeyFile {
    std::vector<std::string> Lines;

    // The line of key in section, or Lines.size(); `end` gets the line after the section.
    size_t Find(const std::string& section, const std::string& key, size_t& end) const {
        // Only the first block headed by section is searched, since leaving it stops the scan;
        // within it the first line starting with key and '=' wins. end tracks the line after the
        // block's last line, blank lines included. Example: lines [A], x=1, [B] with key y in [A]
        // give at = 3 (absent) and end = 2.
        size_t at = Lines.size();
        bool inside = false;
        end = Lines.size();
        for (size_t i = 0; i < Lines.size(); ++i) {
            const std::string& line = Lines[i];
            if (!line.empty() && line[0] == '[') {
                if (inside) {
                    end = i;
                    break;
                }
                inside = line == section;
                if (inside) end = i + 1;
                continue;
            }
            if (inside) {
                end = i + 1;
                if (at == Lines.size() && line.rfind(key + "=", 0) == 0) at = i;
            }
        }
        return at;
    }
    bool Get(const std::string& section, const std::string& key, std::string& value) const {
        size_t end;
        const size_t at = Find(section, key, end);
        if (at == Lines.size()) return false;
        value = Lines[at].substr(key.size() + 1);
        return true;
    }
    void Set(const std::string& section, const std::string& key, const std::string& value) {
        size_t end;
        const size_t at = Find(section, key, end);
        if (at != Lines.size()) {
            Lines[at] = key + "=" + value;
            return;
        }
        // A section that exists but lacks the key gets the new line at end, just after its last
        // line; a missing section is appended to the file with the key as its only line.
        const bool sectionFound = std::find(Lines.begin(), Lines.end(), section) != Lines.end();
        if (!sectionFound) {
            Lines.push_back(section);
            end = Lines.size();
        }
        Lines.insert(Lines.begin() + static_cast<std::ptrdiff_t>(end), key + "=" + value);
    }
    void Remove(const std::string& section, const std::string& key) {
        size_t end;
        const size_t at = Find(section, key, end);
        if (at != Lines.size()) Lines.erase(Lines.begin() + static_cast<std::ptrdiff_t>(at));
    }
    std::string Text() const {
        std::string text;
        for (const std::string& line : Lines) text += line + "\n";
        return text;
    }
};

// The first desktop entry of a "Default Applications" value ("a.desktop;b.desktop;").
std::string FirstEntry(const std::string& value) { return value.substr(0, value.find(';')); }

// A path as one argument of an Exec line: quoted, with the characters the quotes keep escaped.
std::string ExecArgument(const std::string& path) {
    // Inside double quotes the Desktop Entry rules want a backslash before ", `, $ and the
    // backslash itself, so the path a$b becomes "a\$b".
    std::string quoted = "\"";
    for (char c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

} // namespace

std::string DesktopEntry(const std::string& programPath) {
    std::string types;
    // One MIME type per associable extension, each followed by ';'; %f makes the launcher pass a
    // single file path after the quoted program.
    for (const std::string& extension : AssociableExtensions()) types += MimeTypeOf(extension) + ";";
    return "[Desktop Entry]\nType=Application\nName=Moxtel\nComment=ZX Spectrum emulator\n"
           "Exec=" +
           ExecArgument(programPath) +
           " %f\nIcon=moxtel\nTerminal=false\nCategories=Game;Emulator;\nMimeType=" + types + "\n";
}

std::string TypeDescription() {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    for (const std::string& extension : AssociableExtensions()) {
        xml += "  <mime-type type=\"" + MimeTypeOf(extension) + "\">\n";
        xml += "    <comment>" + extension + " file of the ZX Spectrum</comment>\n";
        xml += "    <glob pattern=\"*." + Lower(extension) + "\"/>\n  </mime-type>\n";
    }
    return xml + "</mime-info>\n";
}

namespace {

// Runs a program with one argument, its output discarded; true when it ran and succeeded.
bool RunQuietly(const char* program, const std::string& argument) {
    // In the child, stdout and stderr go to /dev/null and execlp searches PATH; a failed exec
    // exits with 127, so a missing program counts as failure. The parent waits, and only a normal
    // exit with status 0 gives true.
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) {
            ::dup2(null, 1);
            ::dup2(null, 2);
        }
        ::execlp(program, program, argument.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

std::vector<std::string> AssociableExtensions() {
    std::vector<std::string> extensions;
    for (const TMedio& row : Medios())
        if (row.MimeType) extensions.push_back(Upper(row.Extension));
    return extensions;
}

std::string MimeTypeOf(const std::string& extension) {
    // Looked up as a bare lower-case extension; one without a row, or whose row has no MIME type,
    // gives an empty string.
    const TMedio* row = FindMedium(Lower(extension));
    return row && row->MimeType ? row->MimeType : "";
}

bool RegisterFileTypes(const std::string& programPath) {
    const fs::path entry = DataHome() / "applications" / MoxtelDesktopEntry;
    const fs::path mime = DataHome() / "mime";
    const fs::path types = mime / "packages" / "moxtel.xml";
    const std::string description = TypeDescription();
    // The database is rebuilt only when our types are new to it: starting stays quick.
    const bool rebuild = Read(types) != description || !fs::exists(mime / "globs2");
    // The desktop entry is rewritten only when its text differs; the description only when a
    // rebuild is due and the entry is already in place.
    bool ok = (Read(entry) == DesktopEntry(programPath) || WriteWhole(entry, DesktopEntry(programPath))) &&
              (!rebuild || WriteWhole(types, description));
    // RunQuietly comes first in the && so the rebuild runs even after a failed write.
    if (rebuild) ok = RunQuietly("update-mime-database", mime.string()) && ok;
    return ok;
}

bool OpensWithMoxtel(const std::string& extension) {
    const std::string type = MimeTypeOf(extension);
    std::string value;
    // Only the first entry of the default counts: the value b.desktop;moxtel.desktop; gives false.
    return !type.empty() && TKeyFile{Lines(DefaultsFile())}.Get(DefaultsSection, type, value) &&
           FirstEntry(value) == MoxtelDesktopEntry;
}

bool AssociateExtension(const std::string& extension, bool chosen) {
    const std::string type = MimeTypeOf(extension);
    if (type.empty()) return false;
    TKeyFile defaults{Lines(DefaultsFile())};
    TKeyFile saved{Lines(SavedFile())};
    std::string current;
    const bool hasDefault = defaults.Get(DefaultsSection, type, current);
    const bool ours = hasDefault && FirstEntry(current) == MoxtelDesktopEntry;
    // The prior default, or an empty value when there was none, is kept under [Salvado] before
    // Moxtel replaces it, and the Salvado list is written first. When Moxtel is already first
    // nothing is written, so an earlier Salvado value stays.
    if (chosen) {
        if (ours) return true;
        saved.Set(SavedSection, type, hasDefault ? current : "");
        defaults.Set(DefaultsSection, type, std::string(MoxtelDesktopEntry) + ";");
        return WriteWhole(SavedFile(), saved.Text()) && WriteWhole(DefaultsFile(), defaults.Text());
    }
    // A non-empty Salvado value becomes the default again; an empty or absent one removes the key,
    // leaving the type without a default in this file.
    if (!ours) return true;
    std::string before;
    if (saved.Get(SavedSection, type, before) && !before.empty())
        defaults.Set(DefaultsSection, type, before);
    else
        defaults.Remove(DefaultsSection, type);
    return WriteWhole(DefaultsFile(), defaults.Text());
}
