// The texts of the tape browser, keyed as the language file's "CINTA" section keys them: the
// block names ("T10" ... "T5A"), the words of standard blocks, and the window's own texts. Until
// a language file gives them, each text is its key name.
#pragma once

#include <string>

// The text of a key of the table; empty for a key not in it. Fit for TapeText (Bloques.h).
std::string DefaultTapeText(const std::string& key);
