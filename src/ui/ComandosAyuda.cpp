// The "Ayuda" menu: the help page, the keyboard chart and the credits.
#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

#include "MiDX/Perfil/Lengua.h"
#include "ui/Creditos.h"
#include "ui/Fondo.h"
#include "ui/Idioma.h"
#include "ui/Teclado.h"
#include "ui/Textos.h"

// Not paused: the chart is modeless, and raise brings one that is already open to the front.
void TFondo::TecladoCommand() {
    teclado_->show();
    teclado_->raise();
}

// Opens the language's help page only if the file exists and the desktop accepts it; otherwise the
// warning ends with the path it looked for.
void TFondo::AyudaCommand() {
    const QString page = QString::fromStdString(HelpFile(LanguageFolder, Lengua.Name()));
    if (QFileInfo::exists(page) && QDesktopServices::openUrl(QUrl::fromLocalFile(page))) return;
    QMessageBox::warning(this, QStringLiteral("Moxtel"), MoxtelText("Error Ayuda") + page);
}

void TFondo::CreditosCommand() {
    Pause();
    creditos_->exec();
}
