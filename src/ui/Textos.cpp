/*
 * Each function reads one key's text from its own language section when called.
 */
#include "ui/Textos.h"

#include "ui/Idioma.h"

QString ErrorText(const char* key) { return LanguageText("ERRORES", key); }
QString DialogText(const char* key) { return LanguageText("DIALOGOS", key); }
QString MoxtelText(const char* key) { return LanguageText("MOXTEL", key); }
