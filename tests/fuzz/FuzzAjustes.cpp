// Moxtel.ini: any bytes read as the settings file give settings in range, and those written back
// read the same again.
#include <cstdint>
#include <string_view>

#include "MiDX/Perfil/Perfil.h"
#include "ui/Ajustes.h"

namespace {

bool InRange(const TAjustes& a) {
    return a.Raton >= 0 && a.Raton <= 3 && a.JoyStick >= 0 && a.JoyStick <= 4 && a.ModeloSpectrum >= 0 &&
           a.ModeloSpectrum <= 19 && a.Hz >= 0 && a.Hz <= 3 && a.Volumen >= 0 && a.Volumen <= 6 &&
           a.Velocidad >= 10 && a.Velocidad <= 1000 && a.Recientes.size() <= 10;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TAjustes read;
    ReadAjustes(TPerfil(std::string_view(reinterpret_cast<const char*>(data), size)), read);
    if (!InRange(read)) __builtin_trap();
    TPerfil written;
    WriteAjustes(written, read);
    TAjustes again;
    ReadAjustes(TPerfil(written.Text()), again);
    if (!(again == read)) __builtin_trap();
    return 0;
}
