/*
 * Resolves where the program's files live from its own folder and the XDG environment variables.
 * DataFolders builds the ordered search list: the user's data folder, then the installed prefix's
 * share folder when the program runs installed, then each system data folder, normalized and
 * deduplicated. The language, ROM-folder and ROM-file lookups walk that list. They check paths
 * with error codes, so a missing or unreadable path just fails the test instead of throwing.
 */
#include "MiDX/Perfil/Lugares.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace fs = std::filesystem;

namespace {

constexpr const char* Moxtel = "moxtel";
constexpr std::string_view Rom48 = "48.rom";

// An absolute path from the environment, or the default under the home folder.
fs::path UserFolder(const char* variable, const char* underHome) {
    const char* value = std::getenv(variable);
    // A relative or empty value is ignored and the home folder is used instead:
    // XDG_CONFIG_HOME=cfg gives $HOME/.config.
    if (value && *value == '/') return value;
    return fs::path(HomeFolder()) / underHome;
}

// The folders of $XDG_DATA_DIRS (a colon-separated list), its default when unset or empty.
std::vector<fs::path> SystemDataFolders() {
    const char* value = std::getenv("XDG_DATA_DIRS");
    const std::string_view list = value && *value ? value : "/usr/local/share:/usr/share";
    std::vector<fs::path> folders;
    size_t start = 0;
    // Using <= lets the last piece after the final colon be read: end is clamped to the size, so
    // start then passes it and the loop ends. Empty and relative pieces are skipped, so "/a::b"
    // leaves only "/a".
    while (start <= list.size()) {
        const size_t end = std::min(list.find(':', start), list.size());
        const std::string_view folder = list.substr(start, end - start);
        if (!folder.empty() && folder.front() == '/') folders.emplace_back(folder);
        start = end + 1;
    }
    return folders;
}

fs::path InstalledDataFolder(const std::string& programFolder) {
    // For a program in /usr/bin this gives /usr/share/moxtel.
    return (fs::path(programFolder) / ".." / "share" / Moxtel).lexically_normal();
}

bool IsFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

bool IsFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

} // namespace

std::string RunningProgramFolder() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : program.parent_path().string();
}

bool RunsInstalled(const std::string& programFolder) { return IsFolder(InstalledDataFolder(programFolder)); }

std::vector<std::string> DataFolders(const std::string& programFolder) {
    std::vector<fs::path> candidates{UserFolder("XDG_DATA_HOME", ".local/share") / Moxtel};
    if (RunsInstalled(programFolder)) candidates.push_back(InstalledDataFolder(programFolder));
    for (const fs::path& folder : SystemDataFolders()) candidates.push_back(folder / Moxtel);
    std::vector<std::string> folders;
    for (const fs::path& candidate : candidates) {
        const std::string folder = candidate.lexically_normal().string();
        // Keeps the first of equal normalized paths, so for a program in /usr/bin the
        // /usr/share/moxtel reached again through XDG_DATA_DIRS is listed once.
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
    }
    return folders;
}

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    return home && *home ? home : ".";
}

std::string UserConfigFolder() { return (UserFolder("XDG_CONFIG_HOME", ".config") / Moxtel).string(); }

std::string FindLanguageFolder(const std::string& programFolder) {
    const fs::path beside = fs::path(programFolder) / "Lenguas";
    if (IsFolder(beside)) return beside.string();
    for (const std::string& folder : DataFolders(programFolder))
        if (IsFolder(fs::path(folder) / "Lenguas")) return (fs::path(folder) / "Lenguas").string();
    return beside.string();
}

std::string MainRomFolder(const std::string& programFolder) {
    // The front of DataFolders is always the user's data folder, since it is the first candidate
    // and can never be dropped as a duplicate.
    const fs::path base = RunsInstalled(programFolder) ? DataFolders(programFolder).front() : programFolder;
    return (base / "Roms").string();
}

std::string InstalledRomFile(const std::string& programFolder, const std::string& name) {
    std::vector<std::string> folders = DataFolders(programFolder);
    if (RunsInstalled(programFolder)) folders.insert(folders.begin(), programFolder);
    for (const std::string& folder : folders) {
        const fs::path path = fs::path(folder) / "Roms" / name;
        if (IsFile(path)) return path.string();
    }
    if (name == Rom48 && IsFile(OpenSERom)) return OpenSERom;
    return {};
}
