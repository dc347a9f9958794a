#include "ui/Fondo.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QThread>
#include <QToolBar>
#include <cstdlib>
#include <filesystem>

#include "AY/Sound.h"
#include "Acciones/RZXCommands.h"
#include "Cintas/TapePosition.h"
#include "Comun_S_C/Host.h"
#include "HD/HD.h"
#include "MiDX/Display.h"
#include "MiDX/Perfil/Lengua.h"
#include "MiDX/Perfil/Lugares.h"
#include "MiDX/SdlJoystick.h"
#include "MiDX/SdlSound.h"
#include "ULA/EmulationThread.h"
#include "ULA/FDC.h"
#include "ULA/Input.h"
#include "ULA/Joystick.h"
#include "ULA/Keyboard.h"
#include "ULA/Machine.h"
#include "ULA/MachineState.h"
#include "ULA/Memory.h"
#include "ULA/Models.h"
#include "ULA/Mouse.h"
#include "ULA/Pacing.h"
#include "ULA/Screen.h"
#include "ULA/SoundDevice.h"
#include "ULA/SoundTiming.h"
#include "Z80/Z80.h"
#include "ui/Ajustes.h"
#include "ui/Artwork.h"
#include "ui/Creditos.h"
#include "ui/Debug.h"
#include "ui/EligeL.h"
#include "ui/FileDialogs.h"
#include "ui/Idioma.h"
#include "ui/Opciones.h"
#include "ui/Picture.h"
#include "ui/Tamano.h"
#include "ui/Teclado.h"
#include "ui/Teclas.h"
#include "ui/Textos.h"
#include "ui/TextosMenu.h"

namespace {

TFondo* Window = nullptr;

class TEmulatorMessage : public QEvent {
public:
    explicit TEmulatorMessage(int code) : QEvent(Type(QEvent::User + EmulatorMessageEvent)), code(code) {}
    const int code;
};

// A key event posted back by the PC joystick from the emulation thread.
class TPostedKey : public QEvent {
public:
    TPostedKey(bool pressed, int key)
        : QEvent(Type(QEvent::User + EmulatorMessageEvent + 1)), pressed(pressed), key(key) {}
    const bool pressed;
    const int key;
};

} // namespace

TFondo::TFondo()
    : picture_(new TPicture(this)), toolBar_(new QToolBar(QStringLiteral("AccesoRapido"), this)) {
    Window = this;
    setWindowTitle(QStringLiteral("Moxtel"));
    setCentralWidget(picture_);
    toolBar_->setObjectName(QStringLiteral("AccesoRapido"));
    toolBar_->setMovable(false);
    toolBar_->setFocusPolicy(Qt::NoFocus);
    addToolBar(Qt::BottomToolBarArea, toolBar_);
    acciones_ = std::make_unique<TAcciones>(this, menuBar(), toolBar_);
    LanguageFolder = FindLanguageFolder(QCoreApplication::applicationDirPath().toStdString());
    BindMenuTexts(*acciones_);
    // Until the settings name a language, the forms speak the system's (when it is shipped).
    if (std::filesystem::exists(LanguageFile(LanguageFolder, SystemLanguage())))
        Idioma().Apply(SystemLanguage());
    status_ = std::make_unique<TStatusPanels>(statusBar());
    // Every language applied renames the model in the title and the status bar.
    Idioma().Bind(this, "MENUS", "Modelo", [this](const QString&, const QString&) { UpdateTitle(); });
    for (QWidget* w : toolBar_->findChildren<QWidget*>()) w->setFocusPolicy(Qt::NoFocus);

    // The display layer, in window mode.
    desktopBits_ = DesktopBitsPerPixel();
    if (!ChooseBlitter(desktopBits_)) {
        QMessageBox::critical(nullptr, QStringLiteral("Moxtel"), ErrorText("Error Video"));
        std::exit(1);
    }
    ConnectHost();

    RZXMode = TRZXMode::None;
    RedrawSuppressed = 1;
    CreateEmulationThread();
    ProgramFolder = QCoreApplication::applicationDirPath().toStdString();
    RomFolder = MainRomFolder(ProgramFolder);
    FindOtherRom = [](const std::string& name) { return InstalledRomFile(ProgramFolder, name); };

    // The other windows, in the order the program makes them.
    creditos_ = new TCreditos(this);
    opciones_ = new TOpciones(this);
    debug_ = new TDebug(this);
    teclado_ = new TTeclado(this);
    ConnectCommands();
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &TFondo::Idle);

    // Client area: the picture's 320 x 240 between the bars; that size is also the smallest.
    picture_->setFocus();
    setAcceptDrops(true);
    resize(sizeHint());
    setMinimumSize(sizeHint());
}

TFondo::~TFondo() {
    // A recording is written while the window still hears of it; the tape then goes unheard.
    DisconnectActionCommands();
    Host = {};
    DisconnectFileCommands();
    delete Machine;
    Machine = nullptr;
    ClosePcJoystick();
    ReleaseSoundDevice();
    Window = nullptr;
}

// Every seam of the core this window answers, in one place. The players, the +3 motor, the hard
// disk and the recordings may report from the emulation thread: the window follows on its own.
void TFondo::ConnectHost() {
    Host = {
        .PostEmulatorMessage =
            [](int code) { QCoreApplication::postEvent(Window, new TEmulatorMessage(code)); },
        .ShowError =
            [](const char* key, const std::string& detail) {
                QMessageBox::critical(Window, QStringLiteral("Moxtel"),
                                      ErrorText(key) + QString::fromStdString(detail));
            },
        .LanguageTextOf = [](const char* section,
                             const char* key) { return LanguageText(section, key).toStdString(); },
        .ShowPicture = ShowPictureNow,
        .PresentPicture =
            [] {
                QMetaObject::invokeMethod(Window->picture_, qOverload<>(&QWidget::update),
                                          Qt::QueuedConnection);
            },
        // The status bar shows the playing tape's place, which the frames publish for it.
        .EmulationFrame =
            [] {
                RunEmulationFrame();
                PublishTapePosition();
            },
        .ShowRunningState =
            [](bool running) {
                (*Window->acciones_)[TCommand::StartStop]->setIcon(
                    ArtworkIcon(running ? TArtwork::Stop : TArtwork::Start));
                Window->status_->ShowRunning(running);
                Window->UpdateTitle();
            },
        .PostKeyEvent = [](bool pressed,
                           int key) { QCoreApplication::postEvent(Window, new TPostedKey(pressed, key)); },
        .TapeStateChanged = [] { Window->OnWindowThread(&TFondo::TapeChanged); },
        .DiskStateChanged = [] { Window->DiskChanged(); },
        .DiskLightChanged = [] { Window->Status().RepaintActivity(); },
        .HardDiskActivityChanged = [] { Window->status_->HardDiskActivity(); },
        .RZXStateChanged = [] { Window->OnWindowThread(&TFondo::ActionsChanged); },
    };
}

void TFondo::ConnectCommands() {
    const TAcciones& a = *acciones_;
    connect(a[TCommand::StartStop], &QAction::triggered, this, &TFondo::Arrancar);
    connect(a[TCommand::WindowScreen], &QAction::triggered, this, &TFondo::PantallaVentana);
    connect(a[TCommand::Quit], &QAction::triggered, this, &QWidget::close);
    connect(a[TCommand::Reset], &QAction::triggered, this, &TFondo::Reset);
    connect(a[TCommand::Nmi], &QAction::triggered, this, &TFondo::NMI);
    connect(a[TCommand::Language], &QAction::triggered, this, &TFondo::IdiomaCommand);
    connect(a[TCommand::Options], &QAction::triggered, this, &TFondo::OpcionesCommand);
    connect(a[TCommand::Keyboard], &QAction::triggered, this, &TFondo::TecladoCommand);
    connect(a[TCommand::Credits], &QAction::triggered, this, &TFondo::CreditosCommand);
    connect(a[TCommand::Help], &QAction::triggered, this, &TFondo::AyudaCommand);
    connect(a[TCommand::Debug], &QAction::triggered, this, &TFondo::Debug);
    for (int scale = 0; scale < WindowScales; ++scale)
        connect(a[static_cast<TCommand>(static_cast<int>(TCommand::Size1x) + scale)], &QAction::triggered,
                this, [this, scale] { SetPictureScale(scale); });
    ConnectFileCommands();
    ConnectDiskCommands();
    ConnectOpenCommands();
    ConnectActionCommands();
    for (int m = 0; m < ModelCount; ++m)
        connect(a.ModelAction(m), &QAction::triggered, this, [this, m] { SelectModelCommand(m); });
    for (int v = 0; v < VolumeCommandCount; ++v)
        connect(a.VolumeAction(v), &QAction::triggered, this, [this, v] { SetVolume(v); });
    // A menu runs its command with the emulation stopped; it resumes at the next idle moment.
    for (QMenu* menu : a.TopMenus()) {
        connect(menu, &QMenu::aboutToShow, this, [this] {
            menuResume_ = ResumePending | Running;
            StopEmulation();
        });
        connect(menu, &QMenu::aboutToHide, this, [this] { ResumePending = menuResume_; });
    }
}

void TFondo::OnWindowThread(void (TFondo::*changed)()) {
    if (QThread::currentThread() == thread())
        (this->*changed)();
    else
        QMetaObject::invokeMethod(
            this, [this, changed] { (this->*changed)(); }, Qt::QueuedConnection);
}

void TFondo::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (shownOnce_) return;
    shownOnce_ = true;
    FirstShowing();
}

// Sound output, then the settings (which select the model and post the start-up messages),
// then the file named on the command line.
void TFondo::FirstShowing() {
    soundWorks_ = CreateSoundDevice();
    LoadSettings();
    RedrawSuppressed = 0;
    if (Machine) RedrawFromMemory(true);
    if (!commandLineFile_.isEmpty()) OpenCommandLineFile(commandLineFile_);
}

bool TFondo::event(QEvent* e) {
    if (e->type() == QEvent::User + EmulatorMessageEvent) {
        EmulatorMessageArrived(static_cast<TEmulatorMessage*>(e)->code);
        return true;
    }
    if (e->type() == QEvent::User + EmulatorMessageEvent + 1) {
        const auto* k = static_cast<TPostedKey*>(e);
        KeyEvent(k->pressed, k->key, ShiftStateOf(QGuiApplication::keyboardModifiers()));
        return true;
    }
    // Keys let go while another window has the focus would otherwise stay down.
    if (e->type() == QEvent::WindowDeactivate) hostKeys_.ReleaseAll();
    if (e->type() == QEvent::StatusTip) {
        status_->SetHint(static_cast<QStatusTipEvent*>(e)->tip());
        return true;
    }
    return QMainWindow::event(e);
}

void TFondo::EmulatorMessageArrived(int code) {
    // An error stops the emulation; the user may have stopped it since the message was posted,
    // and then it must stay stopped.
    if (code >= 128 && Running) Arrancar();
    switch (code) {
    case MsgStartRunning:
        RebuildMouseMaps(DisplayRect.width(), DisplayRect.height());
        if (!Running) StartEmulation();
        break;
    case MsgFullScreen: PantallaVentana(); break;
    case MsgStayOnTopAndLanguage:
        if (Ajustes.EstarEncima != bool(windowFlags() & Qt::WindowStaysOnTopHint)) {
            setWindowFlag(Qt::WindowStaysOnTopHint, Ajustes.EstarEncima);
            show();
        }
        LanguageStep(this);
        break;
    case MsgRZXOverrun:
        QMessageBox::critical(this, QStringLiteral("Moxtel"),
                              QString::asprintf("RZX Error: %d %d ", FetchCount, ExpectedFetches));
        break;
    case MsgHaltWithInterruptsOff:
        QMessageBox::critical(this, QStringLiteral("Moxtel"), QStringLiteral("DI + HALT"));
        break;
    default: break;
    }
}

void TFondo::Arrancar() {
    if (Running) {
        StopEmulation();
        return;
    }
    if (FullScreen && toolBar_->isVisible()) ShowBars(false);
    StartEmulation();
}

void TFondo::PantallaVentana() {
    if (FullScreen)
        SetWindowMode();
    else
        SetFullScreen();
}

void TFondo::ShowBars(bool shown) {
    menuBar()->setVisible(shown);
    toolBar_->setVisible(shown);
    statusBar()->setVisible(shown && !FullScreen);
}

void TFondo::SetFullScreen() {
    if (FullScreen) return;
    RedrawSuppressed = 1;
    const bool ran = Running || ResumePending;
    windowGeometry_ = geometry();
    StopEmulation();
    FullScreen = 1;
    ShowBars(false);
    showFullScreen();
    // Without a window manager nobody acts on the full-screen state: take the screen directly.
    setGeometry(screen()->geometry());
    ChooseBlitter(desktopBits_);
    RedrawSuppressed = 0;
    RecomputePictureRect();
    if (ran)
        StartEmulation();
    else
        RedrawPicture();
}

void TFondo::SetWindowMode() {
    if (!FullScreen) return;
    RedrawSuppressed = 1;
    const bool ran = Running || ResumePending;
    StopEmulation();
    FullScreen = 0;
    showNormal();
    ShowBars(true);
    ChooseBlitter(desktopBits_);
    RedrawSuppressed = 0;
    setGeometry(windowGeometry_);
    RecomputePictureRect();
    if (ran)
        StartEmulation();
    else
        RedrawPicture();
}

void TFondo::RedrawPicture() {
    if (Machine)
        RedrawFromMemory(false);
    else
        ShowPictureNow();
}

void TFondo::SelectModelCommand(int m) {
    Pause();
    SelectModel(m);
    ModelChanged();
}

void TFondo::ModelChanged() {
    acciones_->ModelAction(ModelIndex)->setChecked(true);
    UpdateTitle();
    const bool floppy = FloppyController != nullptr;
    (*acciones_)[TCommand::DiskInsert]->setEnabled(floppy);
    (*acciones_)[TCommand::DiskCreate]->setEnabled(floppy);
    DiskChanged(); // a new controller comes with empty drives
    (*acciones_)[TCommand::RecordTutorial]->setEnabled(RZXRecordable(ModelIndex));
    RecomputeSoundTiming();
    ChooseFrameOutput();
    status_->RepaintActivity();
    RedrawPicture();
}

void TFondo::SetVolume(int index) {
    acciones_->VolumeAction(index)->setChecked(true);
    Ajustes.Volumen = index;
    ::SetVolume(index);
}

void TFondo::IdiomaCommand() {
    Pause();
    ChooseLanguage(this);
}

void TFondo::Pause() {
    const uint8_t resume = ResumePending | Running;
    StopEmulation();
    ResumePending = resume;
}

void TFondo::Reset() {
    if (!Machine) return;
    Pause();
    Machine->MachineReset();
    RedrawPicture();
}

void TFondo::NMI() {
    if (!Machine) return;
    Pause();
    StopRZX();
    if (ModelIndex == ModelScorpion) {
        ReadPages[0] = RomBanks[2];
        WritePages[0] = RomSink;
    } else if (BetaEnabled) {
        Machine->PageInTRDOS();
    }
    Z80NMI();
}

void TFondo::Debug() {
    Pause();
    if (!Machine) return;
    debug_->exec();
    RedrawPicture();
}

void TFondo::KeyDown(QKeyEvent* e) {
    if (e->isAutoRepeat()) return;
    if ((e->modifiers() & Qt::AltModifier) && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        PantallaVentana();
        return;
    }
    hostKeys_.Press(e);
}

void TFondo::KeyUp(QKeyEvent* e) {
    if (e->isAutoRepeat()) return;
    hostKeys_.Release(e);
}

void TFondo::MouseMoved(QMouseEvent* e) {
    const QPoint at = e->position().toPoint() - DisplayRect.topLeft();
    MouseAt(at.x(), at.y(), DisplayRect.width(), DisplayRect.height(), e->buttons() & Qt::LeftButton);
    const QPoint desktop = e->globalPosition().toPoint();
    MouseDesktopX = desktop.x();
    MouseDesktopY = desktop.y();
}

void TFondo::MousePressed(QMouseEvent* e) {
    // In full screen with the bars hidden, a right click stops and brings the menus back.
    if (FullScreen && e->button() == Qt::RightButton && !toolBar_->isVisible()) {
        StopEmulation();
        menuBar()->setVisible(true);
        toolBar_->setVisible(true);
        return;
    }
    MouseMoved(e);
}

void TFondo::PictureResized() {
    if (Running) {
        StopEmulation();
        ResumePending = 1;
    }
    resized_ = true;
    RecomputePictureRect();
    picture_->update();
}

void TFondo::RecomputePictureRect() {
    DisplayRect = PictureRectIn(picture_->rect(), FullScreen);
    RebuildMouseMaps(DisplayRect.width(), DisplayRect.height());
}

// The program is about to wait for events: recompute the picture rectangle after a resize, and
// resume an emulation that a command or a menu paused. A command's dialog or error box waits in
// an event loop of its own; the machine stays stopped until it is closed.
void TFondo::Idle() {
    if (closing_ || !shownOnce_ || QApplication::activeModalWidget()) return;
    if (resized_) {
        resized_ = false;
        RecomputePictureRect();
    }
    if (!Running && ResumePending) StartEmulation();
}

void TFondo::closeEvent(QCloseEvent* e) {
    closing_ = true;
    RedrawSuppressed = 1;
    StopEmulation();
    SaveSettings(false);
    // A thread stuck in a frame cannot be stopped safely, and freeing the machine under it would
    // crash: ending the process takes the thread with it.
    if (!EndEmulationThread()) std::_Exit(0);
    e->accept();
}
