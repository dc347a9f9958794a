// The hard-disk page's commands: "..." chooses and attaches an image, "Crear" writes a new one.
#include <QFileInfo>
#include <QMessageBox>
#include <memory>

#include "HD/HD.h"
#include "ULA/Models.h"
#include "ui/Ajustes.h"
#include "ui/FileDialogs.h"
#include "ui/Idioma.h"
#include "ui/Opciones.h"
#include "ui/Textos.h"

namespace {

// The hard-disk dialogs' filter, in the current language.
struct THardDiskKind {
    std::string description = MoxtelText("Filtro Disco Duro").section(QLatin1Char('|'), 0, 0).toStdString();
    TFileDialogKind kind{"", TMediaKind::HardDisk, false, description.c_str()};
};

// The folder of the image named now: where both dialogs start.
QString FolderOfImage() { return QFileInfo(QString::fromStdString(Ajustes.IDE8)).absolutePath(); }

void ShowLayout(const TControlesOpciones& c, const THDFLayout& layout) {
    c.Cilindros->setValue(static_cast<int>(layout.Geometry.Cylinders));
    c.Cabezas->setValue(static_cast<int>(layout.Geometry.Heads));
    c.Sectores->setValue(static_cast<int>(layout.Geometry.Sectors));
    c.Seminominal->setChecked(layout.Half);
}

void ChooseImage(QWidget* dialog, const TControlesOpciones& c) {
    QString folder = FolderOfImage();
    const THardDiskKind hdf;
    const QString file = AskOpenFile(dialog, MoxtelText("Titulo Abre Disco Duro"), hdf.kind, folder,
                                     false); // an image of a hard disk has no picture to preview
    if (file.isEmpty()) return;
    c.DiscoDuro->setText(file);
    Ajustes.IDE8 = file.toStdString();
    // A failure leaves the +3e without a disk, silently; the field keeps the name.
    if (AttachHardDisk(Ajustes.IDE8) == THDOpenResult::Opened) return ShowLayout(c, HardDisk->Layout());
    const THD probe(Ajustes.IDE8);
    if (probe.Opened()) ShowLayout(c, probe.Layout());
}

void CreateImage(QWidget* dialog, const TControlesOpciones& c) {
    QString folder = FolderOfImage();
    const THardDiskKind hdf;
    const QString file = AskSaveFile(dialog, MoxtelText("Titulo Crea Disco Duro"), hdf.kind, folder);
    if (file.isEmpty()) return;
    const THDGeometry g{static_cast<uint32_t>(c.Cilindros->value()),
                        static_cast<uint32_t>(c.Cabezas->value()),
                        static_cast<uint32_t>(c.Sectores->value())};
    const std::string error = CreateHardDiskImage(file.toStdString(), g, c.Seminominal->isChecked());
    if (!error.empty())
        QMessageBox::critical(dialog, QStringLiteral("Moxtel"),
                              MoxtelText("Titulo Crea Disco Duro") + QStringLiteral(": ") +
                                  QString::fromStdString(error));
}

} // namespace

void ShowAttachedDisk(const TControlesOpciones& c) {
    if (HardDisk) ShowLayout(c, HardDisk->Layout());
}

void ConnectHardDiskCommands(QWidget* dialog, const TControlesOpciones& c) {
    QObject::connect(c.ElegirDiscoDuro, &QPushButton::clicked, dialog,
                     [dialog, c] { ChooseImage(dialog, c); });
    QObject::connect(c.Crear, &QPushButton::clicked, dialog, [dialog, c] { CreateImage(dialog, c); });
}
