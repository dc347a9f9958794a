// Texts read from the current language when they are shown (Idioma.h applies the rest).
#pragma once

#include <QString>

// The text of a key of the error section: the error boxes and the preview's "Error Imagen".
QString ErrorText(const char* key);
// The text of a key of the dialog section (titles and filters of the file dialogs).
QString DialogText(const char* key);
// The text of a key of this program's own section (MOXTEL): input boxes, titles shown later.
QString MoxtelText(const char* key);
