// The commands of the "&Disco" menu: "Introducir", "Extraer", "Grabar", "Crear..." and
// "Protegido", on drive A of the model's floppy controller. Each runs with the emulation stopped
// and reports a failure in one error box. The disk light of the status bar follows DiskMotor.
#include <QThread>

#include "Acciones/AutoLoad.h"
#include "Comun_S_C/Host.h"
#include "Discos/DiskCommands.h"
#include "Medios/Abrir.h"
#include "ULA/FDC.h"
#include "ui/Ajustes.h"
#include "ui/DialogosDisco.h"
#include "ui/Fondo.h"

namespace {

// The caption of "Protegido" names the read-only box of the open dialog.
QString WithoutAccessKey(QString caption) { return caption.remove(QLatin1Char('&')); }

} // namespace

void TFondo::ConnectDiskCommands() {
    const TAcciones& a = *acciones_;
    connect(a[TCommand::DiskInsert], &QAction::triggered, this, &TFondo::InsertDiskCommand);
    connect(a[TCommand::DiskEject], &QAction::triggered, this, &TFondo::EjectDiskCommand);
    connect(a[TCommand::DiskSave], &QAction::triggered, this, &TFondo::SaveDiskCommand);
    connect(a[TCommand::DiskCreate], &QAction::triggered, this, &TFondo::BlankDiskCommand);
    connect(a[TCommand::DiskProtected], &QAction::toggled, this, [](bool on) { SetDiskProtection(on); });
}

void TFondo::DiskChanged() {
    const bool inserted = DiskInserted();
    (*acciones_)[TCommand::DiskEject]->setEnabled(inserted);
    (*acciones_)[TCommand::DiskSave]->setEnabled(inserted);
}

void TFondo::InsertDiskCommand() {
    Pause();
    if (!FloppyController) return;
    bool readOnly = ProtectToggle;
    const QString caption = WithoutAccessKey((*acciones_)[TCommand::DiskProtected]->text());
    const QString file = AskOpenDisk(this, caption, TCarpeta(Ajustes.CargarDisco), readOnly);
    if (file.isEmpty()) return;
    const std::string error = InsertDisk(file.toStdString(), readOnly);
    (*acciones_)[TCommand::DiskProtected]->setChecked(ProtectToggle);
    if (!error.empty()) {
        ReportError(error.c_str(), {});
        return;
    }
    AddRecentFile(file);
    MediumOpened(TLoadMedium::Disk);
}

void TFondo::EjectDiskCommand() {
    Pause();
    EjectDisk();
}

void TFondo::SaveDiskCommand() {
    Pause();
    if (!DiskInserted()) return;
    const QString file = AskSaveDisk(this, TCarpeta(Ajustes.GrabarDisco));
    if (file.isEmpty()) return;
    const std::string error = SaveDisk(file.toStdString());
    if (!error.empty()) {
        ReportError(error.c_str(), {});
        return;
    }
    AddRecentFile(file);
}

void TFondo::BlankDiskCommand() {
    Pause();
    BlankDisk();
}
