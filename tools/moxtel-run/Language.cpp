/*
 * Loads the runner's language texts and builds error lines from them, pointing the host's text
 * lookup at the loaded language.
 */
#include "Language.h"

#include "Comun_S_C/Host.h"
#include "MiDX/Perfil/Lengua.h"
#include "MiDX/Perfil/Lugares.h"

void LoadRunLanguage(const TRunOptions& options) {
    const std::string name = options.Language.value_or(DefaultLanguage);
    const std::string folder = FindLanguageFolder(RunningProgramFolder());
    // The lookup is installed before Load, so it is in place whether or not loading succeeds.
    Host.LanguageTextOf = [](const char* section, const char* key) { return Lengua.Text(section, key); };
    if (!Lengua.Load(folder, name) && options.Language)
        throw TRunError("--language: no language file " + LanguageFile(folder, name));
}

std::string WithErrorText(const std::string& what, const char* key) {
    const std::string& text = Lengua.Text("ERRORES", key);
    // Without a text for the key, the runner's own words stand alone, with no trailing ": ".
    return text.empty() ? what : what + ": " + text;
}
