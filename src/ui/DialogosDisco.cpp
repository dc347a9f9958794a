/*
 * Builds the disk open and save dialogs. AskOpenDisk hands back PendingFile and clears it when one
 * is waiting, without showing anything; otherwise it adds a read-only check box to a file dialog
 * and updates readOnly only when a file is actually chosen. TGrabaDisco preselects the first name
 * filter that SaveAllowed accepts for ModelIndex and takes the default suffix from that medium's
 * extension.
 */
#include "ui/DialogosDisco.h"

#include <QCheckBox>
#include <QGridLayout>

#include "ULA/MachineState.h"

QString AskOpenDisk(QWidget* parent, const QString& boxText, QString& folder, bool& readOnly) {
    // std::exchange empties PendingFile as it returns it, so a pending name is used by one call
    // only.
    if (!PendingFile.isEmpty()) return std::exchange(PendingFile, QString());
    QFileDialog dialog(parent);
    PrepareFileDialog(dialog, AbreDisco, folder);
    dialog.setFileMode(QFileDialog::ExistingFile);
    auto* box = new QCheckBox(boxText, &dialog);
    box->setObjectName(QStringLiteral("SoloLectura"));
    box->setChecked(readOnly);
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(box, grid->rowCount(), 0, 1, -1);
    const QString file = ChosenFile(dialog, folder);
    if (!file.isEmpty()) readOnly = box->isChecked();
    return file;
}

TGrabaDisco::TGrabaDisco(QWidget* parent, const QString& folder)
    : TGrabaFiltrada(parent, GrabaDisco, folder, SaveAllowed, nullptr) {
    // The first format the model's controller writes is the one offered.
    for (const QString& filter : nameFilters())
        if (SaveAllowed(FilterType(filter), ModelIndex)) {
            selectNameFilter(filter);
            setDefaultSuffix(QLatin1String(FindMedium(FilterType(filter))->Extension));
            break;
        }
}

QString AskSaveDisk(QWidget* parent, QString& folder) {
    TGrabaDisco dialog(parent, folder);
    return ChosenFile(dialog, folder);
}
