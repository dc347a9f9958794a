#include "ui/FileDialogs.h"

#include <QFileInfo>
#include <utility>

#include "Snaps/Snapshot.h"
#include "ULA/Host.h"
#include "ULA/MachineState.h"
#include "ui/PreviewPanel.h"
#include "ui/Textos.h"

namespace {

void Prepare(QFileDialog& dialog, const QString& title, const TFileDialogKind& kind, const QString& folder) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setWindowTitle(title);
    dialog.setNameFilters(NameFilters(DialogFilter(kind)));
    dialog.setDefaultSuffix(QString::fromLatin1(kind.suffix));
    // A folder removed since it was remembered would leave the dialog unable to choose.
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) dialog.setDirectory(folder);
}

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
    if (!*kind.name) return QString::fromUtf8(kind.filter);
    return DialogText((std::string("Filtro ") + kind.name).c_str());
}

QStringList NameFilters(const QString& pairs) {
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << QStringLiteral("%1 (%2)").arg(parts[i],
                                                 parts[i + 1].split(QLatin1Char(';')).join(QLatin1Char(' ')));
    return filters;
}

QString AskOpenFile(QWidget* parent, const TFileDialogKind& kind, QString& folder) {
    if (!PendingFile.isEmpty()) return std::exchange(PendingFile, QString());
    QFileDialog dialog(parent);
    Prepare(dialog, DialogTitle(kind), kind, folder);
    dialog.setFileMode(QFileDialog::ExistingFile);
    new TPreviewPanel(&dialog);
    return Chosen(dialog, folder);
}

QString AskSaveFile(QWidget* parent, const QString& title, const TFileDialogKind& kind, QString& folder) {
    QFileDialog dialog(parent);
    Prepare(dialog, title, kind, folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    return Chosen(dialog, folder);
}

std::string FilterType(const QString& nameFilter) {
    const qsizetype open = nameFilter.lastIndexOf(QLatin1Char('('));
    const QString patterns = nameFilter.mid(open + 1).chopped(nameFilter.endsWith(QLatin1Char(')')) ? 1 : 0);
    return FileExtension(patterns.section(QLatin1Char(' '), 0, 0).toStdString());
}

TGrabaSnap::TGrabaSnap(QWidget* parent, const QString& folder) : QFileDialog(parent) {
    Prepare(*this, DialogTitle(GrabaSnap), GrabaSnap, folder);
    setAcceptMode(QFileDialog::AcceptSave);
    connect(this, &QFileDialog::filterSelected, this, &TGrabaSnap::FilterChosen);
}

void TGrabaSnap::FilterChosen(const QString& nameFilter) {
    const std::string type = FilterType(nameFilter);
    if (!SnapshotAllowed(type, ModelIndex)) {
        ReportError("Error FMT", {});
        return;
    }
    setDefaultSuffix(QString::fromStdString(type).remove(QLatin1Char('.')).toLower());
}

void TGrabaSnap::accept() {
    const QStringList files = selectedFiles();
    const bool nameAllowed =
        files.isEmpty() || SnapshotAllowed(WritingFormat(files.first().toStdString()), ModelIndex);
    if (!SnapshotAllowed(FilterType(selectedNameFilter()), ModelIndex) || !nameAllowed) {
        ReportError("Error FMT", {});
        return;
    }
    QFileDialog::accept();
}

QString AskSaveSnapshot(QWidget* parent, QString& folder) {
    TGrabaSnap dialog(parent, folder);
    return Chosen(dialog, folder);
}
