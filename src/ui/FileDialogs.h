// The file dialogs of the commands. All are Qt's own dialogs (not the platform's), so that the
// open dialogs can carry the preview panel. Filters are written as the language files keep them:
// "description|patterns|description|patterns...", patterns separated by ';'.
#pragma once

#include <QFileDialog>
#include <QString>
#include <QStringList>
#include <string>

#include "Comun_S_C/Filtros.h"

struct TFileDialogKind {
    const char* title;
    const char* filter;
    const char* suffix; // default extension, without the dot
};

constexpr TFileDialogKind AbreCinta{"Abrir cinta", FiltroCinta, "tap"};
constexpr TFileDialogKind AbreSnap{"Abrir Snapshot", FiltroSnap, "sna"};
constexpr TFileDialogKind GrabaSnap{
    "Grabar Snapshot", "Archivos FSU|*.fsu|Archivos SNA|*.sna|Archivos Z80|*.z80|Archivos SP|*.sp", "fsu"};

// Qt name filters ("description (*.a *.b)") from filter pairs.
QStringList NameFilters(const QString& pairs);

// An open dialog with the preview panel, starting in folder. Returns the chosen file (and keeps
// its folder in folder), or an empty name when cancelled.
QString AskOpenFile(QWidget* parent, const TFileDialogKind& kind, QString& folder);
// A save dialog that asks before replacing a file; title given whole.
QString AskSaveFile(QWidget* parent, const QString& title, const TFileDialogKind& kind, QString& folder);

// The format a name filter of the save dialog stands for, by its first pattern ("FSU", ".SP").
std::string FilterType(const QString& nameFilter);

// GrabaSnap: offers every snapshot format, but only those the current model can be saved in
// may be chosen; another shows "Error FMT" and the dialog stays open.
class TGrabaSnap : public QFileDialog {
public:
    TGrabaSnap(QWidget* parent, const QString& folder);
    // The user picked a filter: "Error FMT" or a new default extension.
    void FilterChosen(const QString& nameFilter);
    // Closes only with a type the model allows, for the filter and for the name typed.
    void accept() override;
};

// GrabaSnap shown: the chosen file (its folder kept in folder), or an empty name when cancelled.
QString AskSaveSnapshot(QWidget* parent, QString& folder);
