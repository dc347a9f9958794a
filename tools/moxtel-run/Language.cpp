#include "Language.h"

#include <filesystem>

#include "MiDX/Perfil/Lengua.h"
#include "ULA/Host.h"

std::string FolderBesideProgram(const char* name) {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(name) : (program.parent_path() / name).string();
}

void LoadRunLanguage(const TRunOptions& options) {
    const std::string name = options.Language.value_or(DefaultLanguage);
    const std::string folder = FolderBesideProgram("Lenguas");
    Host.LanguageTextOf = [](const char* section, const char* key) { return Lengua.Text(section, key); };
    if (!Lengua.Load(folder, name) && options.Language)
        throw TRunError("--language: no language file " + LanguageFile(folder, name));
}

std::string WithErrorText(const std::string& what, const char* key) {
    const std::string& text = Lengua.Text("ERRORES", key);
    return text.empty() ? what : what + ": " + text;
}
