// The file dialogs of the commands. All are Qt's own dialogs (not the platform's), so that the
// open dialogs can carry the preview panel. Titles and filters come from the language file;
// filters are written as it keeps them: "description|patterns|description|patterns...",
// patterns separated by ';'. Default extensions, the filters of dialogs the language file has no
// key for, and the archive members a dialog opens come from the media table.
#pragma once

#include <QFileDialog>
#include <QString>
#include <QStringList>
#include <string>

#include "Medios/Formatos.h"

struct TFileDialogKind {
    // The dialog's name in the language file: its title is the text of "Titulo " + name and its
    // filter that of "Filtro " + name. Empty for a dialog whose command gives the title.
    const char* name;
    // The media table's rows it opens or saves: those of this dialog group. The default
    // extension is the group's default row's.
    TMediaKind media;
    bool saving = false;
    // A dialog without a name: the description of its one filter, which lists the group's rows
    // (or only the row of `screen`, the screen writer of a screen save).
    const char* description = "";
    std::vector<uint8_t> (*screen)() = nullptr;
};

constexpr TFileDialogKind AbreCinta{"Abre Cinta", TMediaKind::Tape};
constexpr TFileDialogKind AbreSnap{"Abre Snapshot", TMediaKind::Snapshot};
constexpr TFileDialogKind GrabaSnap{"Graba Snapshot", TMediaKind::Snapshot, true};

// The title and the filter of a dialog in the current language, and its default extension.
QString DialogTitle(const TFileDialogKind& kind);
QString DialogFilter(const TFileDialogKind& kind);
QString DialogSuffix(const TFileDialogKind& kind);

// A folder of the settings (UTF-8) lent to a dialog as the QString it keeps: the dialog's
// choice is written back when the call is over, e.g. AskOpenFile(w, kind, TCarpeta(folder)).
class TCarpeta {
public:
    explicit TCarpeta(std::string& folder) : folder_(folder), shown_(QString::fromStdString(folder)) {}
    ~TCarpeta() { folder_ = shown_.toStdString(); }
    TCarpeta(const TCarpeta&) = delete;
    TCarpeta& operator=(const TCarpeta&) = delete;
    operator QString&() { return shown_; }

private:
    std::string& folder_;
    QString shown_;
};

// Qt name filters ("description (*.a *.b)") from filter pairs.
QStringList NameFilters(const QString& pairs);

// PendingFile: a file name the next open command takes instead of asking with its dialog
// ("Abrir todo", a recent file, the command line). AskOpenFile takes it and clears it.
inline QString PendingFile;

// An open dialog, with the preview panel unless told otherwise, starting in folder. Returns the
// chosen file (and keeps its folder in folder), or an empty name when cancelled. With PendingFile
// set, returns that instead, shows nothing and leaves folder alone.
QString AskOpenFile(QWidget* parent, const TFileDialogKind& kind, QString& folder, bool preview = true);
// The same with a title given whole, for a dialog without a name.
QString AskOpenFile(QWidget* parent, const QString& title, const TFileDialogKind& kind, QString& folder,
                    bool preview = true);
// A save dialog that asks before replacing a file; title given whole.
QString AskSaveFile(QWidget* parent, const QString& title, const TFileDialogKind& kind, QString& folder);

// The format a name filter of the save dialog stands for: its first pattern, which the media
// table reads as a name.
std::string FilterType(const QString& nameFilter);

// A save dialog that offers every format of its filter but lets only those the current model
// may be saved in be chosen: another shows "Error FMT" and the dialog stays open. The name
// typed is checked too when nameFormat is given (the format a name would be written in).
class TGrabaFiltrada : public QFileDialog {
public:
    using TAllowed = bool (*)(const std::string& type, int model);
    using TNameFormat = std::string (*)(const std::string& fileName); // a pattern or name of the format
    TGrabaFiltrada(QWidget* parent, const TFileDialogKind& kind, const QString& folder, TAllowed allowed,
                   TNameFormat nameFormat);
    // The user picked a filter: "Error FMT" or a new default extension.
    void FilterChosen(const QString& nameFilter);
    // Closes only with a type the model allows, for the filter and for the name typed.
    void accept() override;

private:
    TAllowed allowed_;
    TNameFormat nameFormat_;
};

// GrabaSnap: every snapshot format, those the model can be saved in allowed.
class TGrabaSnap : public TGrabaFiltrada {
public:
    TGrabaSnap(QWidget* parent, const QString& folder);
};

// The pieces of the dialogs above for a dialog of a command's own: title, filters, default
// extension and folder from kind; and the file chosen when it closes (its folder kept).
void PrepareFileDialog(QFileDialog& dialog, const TFileDialogKind& kind, const QString& folder);
QString ChosenFile(QFileDialog& dialog, QString& folder);

// GrabaSnap shown: the chosen file (its folder kept in folder), or an empty name when cancelled.
QString AskSaveSnapshot(QWidget* parent, QString& folder);
