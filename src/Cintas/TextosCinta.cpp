/*
 * Holds the default tape-browser texts as a fixed key and text table, and finds a key by linear
 * search.
 */
#include "Cintas/TextosCinta.h"

#include <algorithm>
#include <iterator>

namespace {

struct TTapeText {
    const char* Key;
    const char* Text;
};

// Each text equals its key except Navegador and Cambiar, which carry the window's full phrases;
// keys are matched whole and case-sensitively.
constexpr TTapeText TapeTexts[] = {
    {"T10", "T10"},
    {"T11", "T11"},
    {"T12", "T12"},
    {"T13", "T13"},
    {"T14", "T14"},
    {"T15", "T15"},
    {"T20", "T20"},
    {"T21", "T21"},
    {"T22", "T22"},
    {"T23", "T23"},
    {"T24", "T24"},
    {"T25", "T25"},
    {"T26", "T26"},
    {"T27", "T27"},
    {"T28", "T28"},
    {"T2A", "T2A"},
    {"T30", "T30"},
    {"T31", "T31"},
    {"T32", "T32"},
    {"T33", "T33"},
    {"T34", "T34"},
    {"T35", "T35"},
    {"T40", "T40"},
    {"T5A", "T5A"},
    {"Cabecera", "Cabecera"},
    {"Datos", "Datos"},
    {"Programa", "Programa"},
    {"MNumero", "MNumero"},
    {"MAlfa", "MAlfa"},
    {"Codigo", "Codigo"},
    {"Navegador", "Navegador de cintas"},
    {"Cambiar", "Cambiar al bloque seleccionado"},
    {"Salir", "Salir"},
};

} // namespace

std::string DefaultTapeText(const std::string& key) {
    const auto found = std::find_if(std::begin(TapeTexts), std::end(TapeTexts),
                                    [&key](const TTapeText& t) { return key == t.Key; });
    // An unknown key yields an empty string, so a caller can tell it from a listed key.
    return found == std::end(TapeTexts) ? std::string() : found->Text;
}
