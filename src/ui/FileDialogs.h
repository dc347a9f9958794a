// The file dialogs of the commands. All are Qt's own dialogs (not the platform's), so that the
// open dialogs can carry the preview panel. Titles and filters come from the language file;
// filters are written as it keeps them: "description|patterns|description|patterns...",
// patterns separated by ';'.
#pragma once

#include <QFileDialog>
#include <QString>
#include <QStringList>
#include <string>

struct TFileDialogKind {
    // The dialog's name in the language file: its title is the text of "Titulo " + name and its
    // filter that of "Filtro " + name. Empty for a dialog whose command gives the title.
    const char* name;
    const char* filter; // the filter of a dialog without a name
    const char* suffix; // default extension, without the dot
};

constexpr TFileDialogKind AbreCinta{"Abre Cinta", "", "tap"};
constexpr TFileDialogKind AbreSnap{"Abre Snapshot", "", "sna"};
constexpr TFileDialogKind GrabaSnap{"Graba Snapshot", "", "fsu"};

// The title and the filter of a dialog in the current language.
QString DialogTitle(const TFileDialogKind& kind);
QString DialogFilter(const TFileDialogKind& kind);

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

// An open dialog with the preview panel, starting in folder. Returns the chosen file (and keeps
// its folder in folder), or an empty name when cancelled. With PendingFile set, returns that
// instead, shows nothing and leaves folder alone.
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
