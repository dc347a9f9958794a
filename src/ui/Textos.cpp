#include "ui/Textos.h"

#include <cstring>

namespace {

struct TText {
    const char* key;
    const char* text;
};

constexpr TText Errores[] = {
    {"Error ROM", "No se encuentra el archivo de ROM "},
    {"Error Extension", "El programa no conoce ese tipo de archivo."},
    {"Error FMT", "El modelo elegido no puede grabarse en ese formato."},
    {"Error Snapshot", "Error al cargar o grabar el snapshot."},
    {"Error Cinta", "No se ha podido cargar la cinta."},
    {"Error ZIP", "El archivo comprimido no tiene nada que se pueda abrir aquí."},
    {"Error Video", "La profundidad de color de la pantalla no es de 8, 16, 24 ni 32 bits."},
};

constexpr TText Dialogos[] = {
    {"Titulo Graba Pantalla", "Grabar pantalla"},
};

template <size_t N>
QString Lookup(const TText (&table)[N], const char* key) {
    for (const TText& t : table)
        if (std::strcmp(t.key, key) == 0) return QString::fromUtf8(t.text);
    return QString::fromUtf8(key);
}

} // namespace

QString ErrorText(const char* key) { return Lookup(Errores, key); }
QString DialogText(const char* key) { return Lookup(Dialogos, key); }
