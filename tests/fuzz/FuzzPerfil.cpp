// Settings and language files (TPerfil): any bytes parse, every read gives a value or the
// default, and a key written reads back, also after the text is parsed again.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "MiDX/Perfil/Lengua.h"
#include "MiDX/Perfil/Perfil.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The shipped language files are the seeds.
    if (const char* seeds = std::getenv("MOXTEL_FUZZ_SEEDS")) {
        std::error_code error;
        for (const char* name : {"Castellano.txt", "English.txt"})
            std::filesystem::copy_file(std::filesystem::path(MOXTEL_SOURCE_DIR) / "Lenguas" / name,
                                       std::filesystem::path(seeds) / name,
                                       std::filesystem::copy_options::skip_existing, error);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TPerfil perfil(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const std::string& section : perfil.Sections())
        for (const std::string& key : perfil.Keys(section)) {
            if (!perfil.HasKey(section, key)) std::abort();
            (void)perfil.ReadInteger(section, key, 0);
        }
    for (const TClave& k : LanguageKeys()) (void)SplitCaptionHint(perfil.ReadString(k.Seccion, k.Nombre, {}));

    const std::string value = "v\n\"x\" ";
    if (perfil.WriteString("Emulacion", "Idioma", value)) {
        if (perfil.ReadString("Emulacion", "Idioma", {}) != "v \"x\" ") std::abort();
        if (TPerfil(perfil.Text()).ReadString("Emulacion", "Idioma", {}) != "v \"x\" ") std::abort();
    }
    return 0;
}
