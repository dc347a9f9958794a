// The commands of the "&Disco" menu: "Introducir", "Extraer", "Grabar", "Crear..." and
// "Protegido", on drive A of the model's floppy controller. Each runs with the emulation stopped
// and reports a failure in one error box. The disk light of the status bar follows DiskMotor.
#include <QThread>

#include "Discos/DiskCommands.h"
#include "Discos/FDC.h"
#include "Medios/Abrir.h"
#include "ULA/Host.h"
#include "ui/Ajustes.h"
#include "ui/DialogosDisco.h"
#include "ui/Fondo.h"

namespace {

TFondo* Owner = nullptr;

// The caption of "Protegido" names the read-only box of the open dialog.
QString WithoutAccessKey(QString caption) { return caption.remove(QLatin1Char('&')); }

} // namespace

void TFondo::ConnectDiskCommands() {
    Owner = this;
    const TAcciones& a = *acciones_;
    connect(a["Ar_Di_Introducir"], &QAction::triggered, this, &TFondo::InsertDiskCommand);
    connect(a["Ar_Di_Extraer"], &QAction::triggered, this, &TFondo::EjectDiskCommand);
    connect(a["Ar_Di_Grabar"], &QAction::triggered, this, &TFondo::SaveDiskCommand);
    connect(a["Ar_Di_Crear"], &QAction::triggered, this, &TFondo::BlankDiskCommand);
    connect(a["Ar_Di_Protegido"], &QAction::toggled, this, [](bool on) { SetDiskProtection(on); });
    DiskStateChanged = [] { Owner->DiskChanged(); };
    // The +3 turns its motor on and off from the emulation thread.
    DiskLightChanged = [] { Owner->Status().RepaintActivity(); };
}

void TFondo::DisconnectDiskCommands() {
    DiskStateChanged = nullptr;
    DiskLightChanged = nullptr;
    Owner = nullptr;
}

void TFondo::DiskChanged() {
    const bool inserted = DiskInserted();
    (*acciones_)["Ar_Di_Extraer"]->setEnabled(inserted);
    (*acciones_)["Ar_Di_Grabar"]->setEnabled(inserted);
}

void TFondo::InsertDiskCommand() {
    Pause();
    if (!FloppyController) return;
    bool readOnly = ProtectToggle;
    const QString caption = WithoutAccessKey((*acciones_)["Ar_Di_Protegido"]->text());
    const QString file = AskOpenDisk(this, caption, TCarpeta(Ajustes.CargarDisco), readOnly);
    if (file.isEmpty()) return;
    const std::string error = InsertDisk(file.toStdString(), readOnly);
    (*acciones_)["Ar_Di_Protegido"]->setChecked(ProtectToggle);
    if (!error.empty()) {
        ReportError(error.c_str(), {});
        return;
    }
    AddRecentFile(file);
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
