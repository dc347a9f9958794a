// The settings the window applies at start-up, with their defaults; the settings file fills
// them once it is read.
#pragma once

#include <string>

struct TAjustes {
    int Hz = 2;                     // sound quality: 0 none, 1 11025, 2 22050, 3 44100 Hz
    int Volumen = 6;                // volume command index, 6 is "100 %"
    int Velocidad = 100;            // speed in percent
    int ModeloSpectrum = 1;         // model 0..19, 1 is "48 Kb"
    bool ArrancarPantalla = false;  // start in full screen
    bool ArrancarEncendido = false; // start running
    bool EstarEncima = true;        // the main window stays on top
    std::string Idioma;             // language name (Lenguas/<name>.txt); empty: ask at start-up
};

inline TAjustes Ajustes;
