// TOpciones, the options dialog: a tree of eight pages on the left ("Audio", "Video",
// "Archivos", "Cinta", "Disco", "Disco duro", "Hardware", "Emulacion"), the page of the chosen
// node on the right, and "Aceptar" and "Cancelar".
//
// Showing it fills every control from Ajustes and enables the model's controls: "Issue 2" only on
// the "16 Kb" and "48 Kb", "AY en 48Kb" only below 128K, "Betadisk" only where the model can take
// the interface. "Aceptar" copies every control into Ajustes and hands them to the core;
// "Cancelar" copies nothing. The speed acts as soon as it changes, whichever button closes.
// The main window does the rest of a confirmed dialog (saving, sound, Beta disk, stay on top).
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTreeWidget>
#include <string>
#include <utility>
#include <vector>

#include "ui/Enlaces.h"

// The controls that rules and other parts reach, filled by the pages (Pagina*.cpp).
struct TControlesOpciones {
    QCheckBox* AYen48 = nullptr;
    QGroupBox* Calidad = nullptr;
    QCheckBox* ElegirModo = nullptr;
    QComboBox* Modos = nullptr;
    QCheckBox* Estirar = nullptr;
    QListWidget* Extensiones = nullptr;
    QPushButton* Asociar = nullptr;
    QCheckBox* Betadisk = nullptr;
    QLineEdit* DiscoDuro = nullptr;
    QPushButton* ElegirDiscoDuro = nullptr; // "...": completed by the hard-disk commands
    QSpinBox *Cilindros = nullptr, *Cabezas = nullptr, *Sectores = nullptr;
    QLabel* Capacidad = nullptr;
    QCheckBox* Seminominal = nullptr;
    QPushButton* Crear = nullptr; // "Crear": completed by the hard-disk commands
    QCheckBox* JoyStickPC = nullptr;
    QCheckBox* Issue2 = nullptr;
    QSpinBox* Velocidad = nullptr;
};

// The pages, one file each: each builds its controls, binds them to their settings and to
// their language keys, and fills the controls the dialog reaches.
QWidget* PaginaAudio(TEnlaces& enlaces, TControlesOpciones& c);
QWidget* PaginaVideo(TEnlaces& enlaces, TControlesOpciones& c);
QWidget* PaginaArchivos(TEnlaces& enlaces, TControlesOpciones& c);
QWidget* PaginaCinta(TEnlaces& enlaces, TControlesOpciones& c);
QWidget* PaginaDisco(TEnlaces& enlaces, TControlesOpciones& c);
QWidget* PaginaDiscoDuro(TEnlaces& enlaces, TControlesOpciones& c);
QWidget* PaginaHardware(TEnlaces& enlaces, TControlesOpciones& c);
QWidget* PaginaEmulacion(TEnlaces& enlaces, TControlesOpciones& c);

class TOpciones : public QDialog {
public:
    explicit TOpciones(QWidget* parent);

    // Fills the controls and selects the first page; soundWorks and pcJoystick say whether the
    // quality group and "JoyStick de PC" can be used.
    void Prepare(bool soundWorks, bool pcJoystick);
    void accept() override;

    const TControlesOpciones& Controles() const { return controles_; }
    QTreeWidget* Arbol() const { return arbol_; }
    QStackedWidget* Paginas() const { return paginas_; }

private:
    TEnlaces enlaces_;
    TControlesOpciones controles_;
    QTreeWidget* arbol_;
    QStackedWidget* paginas_;
};

// The hard-disk page's capacity text, cylinders x heads x sectors / 4096 megabytes as people
// write them: "252 MB", "31.5 MB", "0.000244 MB".
QString CapacityText(int cylinders, int heads, int sectors);
// OpcionesDiscoDuro.cpp: the page's "..." and "Crear", which act at once, whichever button
// closes the dialog. "..." names the image in the field and the settings and, on a "+3e" model,
// attaches it in place of the disk and resets the machine; an image that can be read shows its
// geometry. "Crear" writes a blank image of the geometry shown (not attached).
void ConnectHardDiskCommands(QWidget* dialog, const TControlesOpciones& c);
// The geometry and the box of the disk attached now (the model switch opened it), if any.
void ShowAttachedDisk(const TControlesOpciones& c);

// Whether the current model lets these options change.
bool Issue2Allowed(int model);
bool AY48Allowed(int model);
bool BetadiskAllowed(int model);
