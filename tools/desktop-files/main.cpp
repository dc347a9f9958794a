// moxtel-desktop-files FOLDER: writes FOLDER/moxtel.desktop (the desktop entry of the installed
// program, started as "moxtel" from PATH) and FOLDER/moxtel.xml (the shared-mime-info description
// of the file types it opens). The build runs it for the install rules, so the installed files
// and the ones a program run from its build tree registers come from the same tables.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "MiDX/Asociaciones.h"

namespace {

bool Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (out.flush()) return true;
    std::fprintf(stderr, "moxtel-desktop-files: cannot write %s\n", path.c_str());
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: moxtel-desktop-files FOLDER\n", stderr);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const bool written = Write(folder / MoxtelDesktopEntry, DesktopEntry("moxtel")) &&
                         Write(folder / "moxtel.xml", TypeDescription());
    return written ? 0 : 1;
}
