// The runner's language: the texts of its error messages that come from the language file (the
// error boxes' texts, section ERRORES) and of the tape browser's lines, read from
// Lenguas/<--language>.txt beside the program or, installed, in the data folders (MiDX/Perfil/Lugares.h).
#pragma once

#include <string>

#include "RunOptions.h"

// Loads the language of --language ("Castellano" when not given). Throws TRunError when a
// language named on the command line has no file; the default one missing leaves every text
// empty, as in the desktop program.
void LoadRunLanguage(const TRunOptions& options);
// What the runner says about a failure, then the language's text for key (e.g. "Error Cinta").
std::string WithErrorText(const std::string& what, const char* key);
