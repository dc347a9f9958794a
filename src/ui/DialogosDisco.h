// The dialogs of the disk commands: "Abrir disco" with its read-only box, and "Grabar Disco",
// which offers DSK, TRD and SCL but lets only the formats of the model's own controller be
// chosen ("Error FMT" for another) and starts on the first of them.
#pragma once

#include <QString>

#include "ui/FileDialogs.h"

constexpr TFileDialogKind AbreDisco{"Abre Disco", TMediaKind::Disk};
constexpr TFileDialogKind GrabaDisco{"Graba Disco", TMediaKind::Disk, true};

// "Abrir disco" starting in folder with its read-only box (captioned boxText) as readOnly says.
// Returns the chosen file, its folder kept in folder and the box's state in readOnly; an empty
// name when cancelled. With PendingFile set, returns that instead and leaves readOnly alone.
QString AskOpenDisk(QWidget* parent, const QString& boxText, QString& folder, bool& readOnly);

class TGrabaDisco : public TGrabaFiltrada {
public:
    TGrabaDisco(QWidget* parent, const QString& folder);
};

// "Grabar Disco" shown: the chosen file (its folder kept in folder), or an empty name.
QString AskSaveDisk(QWidget* parent, QString& folder);
