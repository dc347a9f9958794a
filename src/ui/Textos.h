// Texts of the error boxes until the language files supply them.
#pragma once

#include <QString>

// The text of a key of the error section.
QString ErrorText(const char* key);
// The text of a key of the dialog section (titles of the file dialogs).
QString DialogText(const char* key);
