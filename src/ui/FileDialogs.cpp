/*
 * Builds Qt's non-native file dialogs from a TFileDialogKind: Prepare sets the title, name
 * filters, default suffix and starting folder, and Chosen runs a dialog and writes the chosen
 * file's folder back through the caller's reference. A kind with a name takes its title and filter
 * from the language texts; one without builds its filter from the media table rows. TGrabaFiltrada
 * keeps a save dialog open while allowed_ rejects, for ModelIndex, its filter or the typed name's
 * format.
 */
#include "ui/FileDialogs.h"

#include <QFileInfo>
#include <utility>

#include "Comun_S_C/Host.h"
#include "ULA/MachineState.h"
#include "ui/PreviewPanel.h"
#include "ui/Textos.h"

namespace {

void Prepare(QFileDialog& dialog, const QString& title, const TFileDialogKind& kind, const QString& folder) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setWindowTitle(title);
    dialog.setNameFilters(NameFilters(DialogFilter(kind)));
    dialog.setDefaultSuffix(DialogSuffix(kind));
    // A folder removed since it was remembered would leave the dialog unable to choose.
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) dialog.setDirectory(folder);
}

// The snapshot format a typed name is written in.
std::string WrittenAs(const std::string& fileName) { return SnapshotWriter(fileName).Extension; }

// Empty when cancelled or when nothing was selected, and folder is then left alone; otherwise only
// the first selected file is returned and its absolute directory becomes the new folder.
QString Chosen(QFileDialog& dialog, QString& folder) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString file = dialog.selectedFiles().first();
    folder = QFileInfo(file).absolutePath();
    return file;
}

} // namespace

QString DialogTitle(const TFileDialogKind& kind) {
    return DialogText((std::string("Titulo ") + kind.name).c_str());
}

QString DialogFilter(const TFileDialogKind& kind) {
    if (*kind.name) return DialogText((std::string("Filtro ") + kind.name).c_str());
    QStringList patterns;
    // With screen set, only rows written by that screen function count; otherwise the rows of the
    // kind's dialog group, and for a save only those Writes accepts. Rows with extensions a and b
    // give the description followed by "|*.a;*.b".
    for (const TMedio& row : Medios())
        if (kind.screen ? row.WriteScreen == kind.screen
                        : row.Dialog == kind.media && (!kind.saving || Writes(row)))
            patterns << QStringLiteral("*.") + QLatin1String(row.Extension);
    return QString::fromUtf8(kind.description) + QLatin1Char('|') + patterns.join(QLatin1Char(';'));
}

QString DialogSuffix(const TFileDialogKind& kind) {
    const TMedio& row = kind.screen ? ScreenMedium(kind.screen) : DefaultMedium(kind.media, kind.saving);
    // "Abrir todo" lists every kind and prefers none.
    if (!kind.screen && row.Dialog != kind.media) return {};
    return QLatin1String(row.Extension);
}

QStringList NameFilters(const QString& pairs) {
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList filters;
    // Parts are taken two at a time, so "T|*.a;*.b|U|*" gives "T (*.a *.b)" and "U (*)"; a last
    // description without patterns is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << QStringLiteral("%1 (%2)").arg(parts[i],
                                                 parts[i + 1].split(QLatin1Char(';')).join(QLatin1Char(' ')));
    return filters;
}

QString AskOpenFile(QWidget* parent, const TFileDialogKind& kind, QString& folder, bool preview) {
    return AskOpenFile(parent, DialogTitle(kind), kind, folder, preview);
}

QString AskOpenFile(QWidget* parent, const QString& title, const TFileDialogKind& kind, QString& folder,
                    bool preview) {
    // PendingFile is returned and cleared in one step; no dialog appears.
    if (!PendingFile.isEmpty()) return std::exchange(PendingFile, QString());
    QFileDialog dialog(parent);
    Prepare(dialog, title, kind, folder);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (preview) new TPreviewPanel(&dialog, kind.media);
    return Chosen(dialog, folder);
}

QString AskSaveFile(QWidget* parent, const QString& title, const TFileDialogKind& kind, QString& folder) {
    QFileDialog dialog(parent);
    Prepare(dialog, title, kind, folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    return Chosen(dialog, folder);
}

std::string FilterType(const QString& nameFilter) {
    // For "T (*.a *.b)" the text after the last '(' loses its ')' and the first pattern "*.a" is
    // returned; with no '(' lastIndexOf gives -1 and the whole text is used.
    const qsizetype open = nameFilter.lastIndexOf(QLatin1Char('('));
    const QString patterns = nameFilter.mid(open + 1).chopped(nameFilter.endsWith(QLatin1Char(')')) ? 1 : 0);
    return patterns.section(QLatin1Char(' '), 0, 0).toStdString();
}

TGrabaFiltrada::TGrabaFiltrada(QWidget* parent, const TFileDialogKind& kind, const QString& folder,
                               TAllowed allowed, TNameFormat nameFormat)
    : QFileDialog(parent), allowed_(allowed), nameFormat_(nameFormat) {
    Prepare(*this, DialogTitle(kind), kind, folder);
    setAcceptMode(QFileDialog::AcceptSave);
    connect(this, &QFileDialog::filterSelected, this, &TGrabaFiltrada::FilterChosen);
}

void TGrabaFiltrada::FilterChosen(const QString& nameFilter) {
    const std::string type = FilterType(nameFilter);
    if (!allowed_(type, ModelIndex)) {
        ReportError("Error FMT", {});
        return;
    }
    // An unknown type leaves the previous default suffix in place.
    if (const TMedio* row = FindMedium(type)) setDefaultSuffix(QLatin1String(row->Extension));
}

void TGrabaFiltrada::accept() {
    const QStringList files = selectedFiles();
    // With no nameFormat or no file selected, only the filter is checked.
    const bool nameAllowed =
        !nameFormat_ || files.isEmpty() || allowed_(nameFormat_(files.first().toStdString()), ModelIndex);
    // Returning without QFileDialog::accept keeps the dialog open.
    if (!allowed_(FilterType(selectedNameFilter()), ModelIndex) || !nameAllowed) {
        ReportError("Error FMT", {});
        return;
    }
    QFileDialog::accept();
}

TGrabaSnap::TGrabaSnap(QWidget* parent, const QString& folder)
    : TGrabaFiltrada(parent, GrabaSnap, folder, SaveAllowed, WrittenAs) {}

void PrepareFileDialog(QFileDialog& dialog, const TFileDialogKind& kind, const QString& folder) {
    Prepare(dialog, DialogTitle(kind), kind, folder);
}

QString ChosenFile(QFileDialog& dialog, QString& folder) { return Chosen(dialog, folder); }

QString AskSaveSnapshot(QWidget* parent, QString& folder) {
    TGrabaSnap dialog(parent, folder);
    return Chosen(dialog, folder);
}
