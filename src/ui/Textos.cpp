#include "ui/Textos.h"

#include <cstring>

namespace {

struct TText {
    const char* key;
    const char* text;
};

constexpr TText Errores[] = {
    {"Error ROM", "No se encuentra el archivo de ROM "},
    {"Error Video", "La profundidad de color de la pantalla no es de 8, 16, 24 ni 32 bits."},
};

} // namespace

QString ErrorText(const char* key) {
    for (const TText& t : Errores)
        if (std::strcmp(t.key, key) == 0) return QString::fromUtf8(t.text);
    return QString::fromUtf8(key);
}
