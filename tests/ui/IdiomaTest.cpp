// The language applied to the forms: the main window's menus, the chooser, the start-up step.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTemporaryDir>

#include "Comun_S_C/Host.h"
#include "MiDX/Perfil/Lengua.h"
#include "WindowFixture.h"
#include <QTreeWidget>

#include "ui/EligeL.h"
#include "ui/Opciones.h"
#include "ui/Textos.h"

namespace {

// The shipped language folder, joined at compile time from the source directory macro; TearDown
// points LanguageFolder back here after tests that use another folder.
const std::string Shipped = MOXTEL_SOURCE_DIR "/Lenguas";

// Each test starts and ends in Castellano from the shipped folder.
class Language : public Window {
protected:
    void TearDown() override {
        // The folder is restored before Apply, so "Castellano" is looked up in the shipped folder.
        LanguageFolder = Shipped;
        Ajustes.Idioma = "Castellano";
        Idioma().Apply("Castellano");
    }
    static QMenu* Submenu(TSubmenu n) { return fondo->Acciones().Submenu(n); }
    // Runs once the next modal dialog shows.
    template <typename Act>
    static void OnNextDialog(Act act) {
        // The 50 ms timer must be armed before the call that opens the modal dialog; the dialog's
        // own event loop fires it. If no modal widget is active at that moment, act is never run.
        // act is captured by value because the timer outlives this call.
        QTimer::singleShot(50, [act] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) act(dialog);
        });
    }
};

TEST_F(Language, EnglishRenamesMenusCommandsAndHints) {
    Idioma().Apply("English");
    EXPECT_EQ(Submenu(TSubmenu::File)->title(), QStringLiteral("&File"));
    EXPECT_EQ(Submenu(TSubmenu::Record)->title(), QStringLiteral("&Record"));
    EXPECT_EQ(Action("Ar_Sn_Cargar")->text(), QStringLiteral("Load"));
    EXPECT_EQ(Action("Ar_Sn_Cargar")->statusTip(), QStringLiteral("Loads a snapshot file"));
    // ModelAction(19) is the last of the twenty model entries.
    EXPECT_EQ(fondo->Acciones().ModelAction(19)->text(), QStringLiteral("TK90X"));
    EXPECT_EQ(fondo->Acciones().VolumeAction(0)->statusTip(), QStringLiteral("Volume at 10 %"));
    EXPECT_EQ(ErrorText("Error Cinta"), QStringLiteral("The tape could not be loaded."));
    EXPECT_EQ(DialogText("Titulo Abre Cinta"), QStringLiteral("Open tape"));
    // HostText reads sections that the core uses, not only the window's.
    EXPECT_EQ(HostText("CINTA", "T10"), "Standard block"); // the core's lines, e.g. the tape browser's

    Idioma().Apply("Castellano");
    EXPECT_EQ(Submenu(TSubmenu::File)->title(), QStringLiteral("&Archivo"));
    // Switching back renames hints as well as captions.
    EXPECT_EQ(Action("Ar_Sn_Cargar")->statusTip(), QStringLiteral("Carga un archivo de snapshot"));
}

// A language whose every value names its own key ("MENUS/Salir|hint MENUS/Salir") shows which
// control took which key.
class MarkedLanguage : public Language {
protected:
    // Writes Claves.txt in key-table order, with a "[section]" line whenever the section differs
    // from the previous key's, and each key as Name=Section/Name|hint Section/Name; for example
    // Salir in MENUS becomes "Salir=MENUS/Salir|hint MENUS/Salir".
    void SetUp() override {
        Language::SetUp();
        QFile file(folder.path() + QStringLiteral("/Claves.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        std::string section;
        for (const TClave& k : LanguageKeys()) {
            if (k.Seccion != section) file.write(("[" + (section = k.Seccion) + "]\n").c_str());
            file.write((std::string(k.Nombre) + "=" + Marked(k) + "|hint " + Marked(k) + "\n").c_str());
        }
        file.close();
        // The language name given to Apply is the file's base name in LanguageFolder.
        LanguageFolder = folder.path().toStdString();
        Idioma().Apply("Claves");
    }
    static std::string Marked(const TClave& k) { return std::string(k.Seccion) + "/" + k.Nombre; }
    // The keys of section that no text in shown begins with (a whole value keeps its "|hint").
    static std::vector<std::string> Missing(const char* section, const QStringList& shown) {
        QStringList captions;
        // Only the part before '|' is compared, so a control that shows the whole value still
        // counts.
        for (const QString& text : shown) captions << text.section(QLatin1Char('|'), 0, 0);
        std::vector<std::string> missing;
        for (const TClave& k : LanguageKeys())
            if (k.Seccion == std::string_view(section) &&
                !captions.contains(QString::fromStdString(Marked(k))))
                missing.push_back(k.Nombre);
        return missing;
    }
    // The temporary folder is removed when the fixture is destroyed, after TearDown has pointed
    // LanguageFolder back at the shipped one.
    QTemporaryDir folder;
};

TEST_F(MarkedLanguage, EveryMenuKeyNamesItsMenuOrCommand) {
    QStringList shown;
    for (QAction* a : fondo->actions()) {
        shown << a->text();
        if (!a->text().isEmpty()) {
            // The part after '|' becomes the status tip, prefixed here by "hint ".
            EXPECT_EQ(a->statusTip(), QStringLiteral("hint ") + a->text()) << a->objectName().toStdString();
        }
    }
    // Covers the submenu numbers from File through Help in enum order.
    for (int n = static_cast<int>(TSubmenu::File); n <= static_cast<int>(TSubmenu::Help); ++n)
        shown << Submenu(static_cast<TSubmenu>(n))->title();
    EXPECT_EQ(Missing("MENUS", shown), std::vector<std::string>{});
    // Key names need not match object names: the Cargar action takes the key "Snapshot 1", and
    // ModelAction(4) takes "Modelo 5".
    EXPECT_EQ(Action("Ar_Sn_Cargar")->text(), QStringLiteral("MENUS/Snapshot 1"));
    EXPECT_EQ(fondo->Acciones().ModelAction(4)->text(), QStringLiteral("MENUS/Modelo 5"));
    // This menu title keeps the text after '|' too.
    EXPECT_EQ(Submenu(TSubmenu::Record)->title(),
              QStringLiteral("MENUS/Acciones 1|hint MENUS/Acciones 1")); // whole
}

// The title, tree nodes, labels, boxes and buttons of a dialog.
QStringList TextsOf(QWidget* dialog) {
    // Only top-level tree items and their column 0 are collected.
    QStringList shown{dialog->windowTitle()};
    for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>()) shown << b->text();
    for (QLabel* l : dialog->findChildren<QLabel*>()) shown << l->text();
    for (QGroupBox* g : dialog->findChildren<QGroupBox*>()) shown << g->title();
    for (QTreeWidget* t : dialog->findChildren<QTreeWidget*>())
        for (int i = 0; i < t->topLevelItemCount(); ++i) shown << t->topLevelItem(i)->text(0);
    return shown;
}

TEST_F(MarkedLanguage, EveryOptionKeyNamesItsControl) {
    // Every key of OPCIONES and COMUNES must show in some control of the options dialog.
    const QStringList shown = TextsOf(&fondo->Opciones());
    EXPECT_EQ(fondo->Opciones().windowTitle(), QStringLiteral("MENUS/Opciones"));
    EXPECT_EQ(Missing("OPCIONES", shown), std::vector<std::string>{});
    EXPECT_EQ(Missing("COMUNES", shown), std::vector<std::string>{});
}

TEST_F(MarkedLanguage, CreditsTakeTheirTitleLabelAndButton) {
    // The credits dialog is found among the window's children by its objectName.
    auto* creditos = fondo->findChild<QDialog*>(QStringLiteral("Creditos"));
    ASSERT_NE(creditos, nullptr);
    const QStringList shown = TextsOf(creditos);
    EXPECT_EQ(creditos->windowTitle(), QStringLiteral("MENUS/Creditos"));
    EXPECT_EQ(Missing("CREDITOS", shown), std::vector<std::string>{});
    EXPECT_TRUE(shown.contains(QStringLiteral("COMUNES/Aceptar")));
}

TEST_F(MarkedLanguage, ChooserTakesItsTitleAndButtons) {
    TEligeL chooser(fondo);
    QStringList shown{chooser.windowTitle()};
    // The chooser is checked through its title and buttons only.
    for (QAbstractButton* b : chooser.findChildren<QAbstractButton*>()) shown << b->text();
    EXPECT_TRUE(shown.contains(QStringLiteral("MENUS/Idioma"))) << shown.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(Missing("COMUNES", shown), std::vector<std::string>{});
}

TEST_F(Language, MissingFileOrSectionLeavesEmptyTexts) {
    QTemporaryDir folder;
    QFile file(folder.path() + QStringLiteral("/Parcial.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A single key with no '|', so Cargar gets its caption and an empty hint, while every other
    // key is left empty.
    file.write("[MENUS]\nSnapshot 1=Cargar\n");
    file.close();
    LanguageFolder = folder.path().toStdString();

    Idioma().Apply("Parcial");
    EXPECT_EQ(Action("Ar_Sn_Cargar")->text(), QStringLiteral("Cargar"));
    EXPECT_EQ(Action("Ar_Sn_Cargar")->statusTip(), QString()); // no "|": the hint is cleared
    EXPECT_EQ(Submenu(TSubmenu::File)->title(), QString());
    EXPECT_EQ(ErrorText("Error Snapshot"), QString()); // no ERRORES section

    // A language with no file in the folder empties even the texts that were set before.
    Idioma().Apply("Ninguna");
    EXPECT_EQ(Action("Ar_Sn_Cargar")->text(), QString());
}

// Controls are set key by key in the order of the key table, whatever order they registered in.
TEST_F(Language, AppliedInTheOrderOfTheKeyTable) {
    // Seven keys are bound in an order that differs from the table's; Apply calls them in table
    // order: MENUS, DIALOGOS, CREDITOS, OPCIONES, ERRORES, CINTA, COMUNES.
    std::vector<std::string> order;
    QObject form;
    const std::pair<const char*, const char*> keys[] = {
        {"COMUNES", "Aceptar"}, {"CINTA", "T10"},           {"ERRORES", "Error ROM"},
        {"OPCIONES", "Audio"},  {"CREDITOS", "Programado"}, {"DIALOGOS", "Titulo Abre Todo"},
        {"MENUS", "Archivo"}};
    for (const auto& [section, key] : keys)
        Idioma().Bind(&form, section, key,
                      [&order, key](const QString&, const QString&) { order.push_back(key); });
    order.clear(); // binding set each text at once
    Idioma().Apply("English");
    EXPECT_EQ(order, (std::vector<std::string>{"Archivo", "Titulo Abre Todo", "Programado", "Audio",
                                               "Error ROM", "T10", "Aceptar"}));
}

TEST_F(Language, FormsGoneAreNoLongerSetAndUnknownKeysAreRefused) {
    int calls = 0;
    {
        QObject form;
        // The form is destroyed at the end of this block, so Apply must no longer call its setter.
        Idioma().Bind(&form, "MENUS", "Salir", [&calls](const QString&, const QString&) { ++calls; });
    }
    // Bind called the setter once already, so the count starts again here.
    calls = 0;
    Idioma().Apply("English");
    EXPECT_EQ(calls, 0);
    QObject form;
    // An unknown key is refused when it is bound, not when a language is applied.
    EXPECT_THROW(Idioma().Bind(&form, "MENUS", "No existe", [](const QString&, const QString&) {}),
                 std::logic_error);
}

TEST_F(Language, ChooserListsEachLanguageWithItsFlag) {
    TEligeL chooser(fondo);
    // The shipped folder offers exactly these two languages, in this order.
    ASSERT_EQ(chooser.Lista()->count(), 2);
    EXPECT_EQ(chooser.Lista()->item(0)->text(), QStringLiteral("Castellano"));
    EXPECT_EQ(chooser.Lista()->item(1)->text(), QStringLiteral("English"));
    EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Idioma"));
    // A flag becomes a 32 x 20 picture of at most 16 colours; a file that is not there gives a
    // picture of the same size that is fully transparent.
    const QImage flag = FlagPicture(QString::fromStdString(FlagFile(Shipped, "Castellano")));
    EXPECT_EQ(flag.size(), QSize(32, 20));
    EXPECT_LE(flag.colorCount(), 16);
    const QImage none = FlagPicture(QStringLiteral("/nonexistent/Nada.bmp"));
    EXPECT_EQ(none.size(), QSize(32, 20));
    EXPECT_EQ(qAlpha(none.pixel(5, 5)), 0);
}

TEST_F(Language, AceptarAppliesTheSelectedLanguageAndKeepsItsName) {
    TEligeL chooser(fondo);
    chooser.Lista()->clearSelection();
    // accept with no row selected leaves both the setting and the menus as they were.
    chooser.accept(); // nothing selected: nothing changes
    EXPECT_EQ(Ajustes.Idioma, "Castellano");
    EXPECT_EQ(Submenu(TSubmenu::File)->title(), QStringLiteral("&Archivo"));

    TEligeL again(fondo);
    again.Lista()->setCurrentRow(1);
    again.accept();
    // Accepting stores the name in the settings as well as applying it.
    EXPECT_EQ(Ajustes.Idioma, "English");
    EXPECT_EQ(Lengua.Name(), "English");
    EXPECT_EQ(Submenu(TSubmenu::File)->title(), QStringLiteral("&File"));
}

TEST_F(Language, ChooserComesWithTheLanguageInUseSelected) {
    // The chooser opens on the language in use, with it both current and selected.
    for (const char* name : {"English", "Castellano"}) {
        Idioma().Apply(name);
        TEligeL chooser(fondo);
        ASSERT_NE(chooser.Lista()->currentItem(), nullptr);
        EXPECT_EQ(chooser.Lista()->currentItem()->text().toStdString(), name);
        EXPECT_TRUE(chooser.Lista()->currentItem()->isSelected());
    }
}

TEST_F(Language, StartUpWithoutAStoredLanguageAsksAndCancelMeansTheSystemsLanguage) {
    // The three locale variables are saved first; LC_ALL and LC_MESSAGES are unset so that LANG
    // alone decides the system's language.
    const QByteArray lang = qgetenv("LANG"), all = qgetenv("LC_ALL"), messages = qgetenv("LC_MESSAGES");
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    qputenv("LANG", "es_ES.UTF-8");
    // English is applied first so that the change to Castellano can be seen.
    Idioma().Apply("English");
    Ajustes.Idioma.clear();
    bool asked = false;
    OnNextDialog([&asked](QDialog* dialog) {
        asked = dialog->objectName() == QStringLiteral("EligeL");
        dialog->reject();
    });
    // With no stored language the chooser is shown; rejecting it picks the language from the
    // locale, es_ES giving Castellano.
    LanguageStep(fondo);
    EXPECT_TRUE(asked);
    EXPECT_EQ(Ajustes.Idioma, "Castellano");
    EXPECT_EQ(Submenu(TSubmenu::File)->title(), QStringLiteral("&Archivo"));

    qputenv("LANG", "de_DE.UTF-8");
    Ajustes.Idioma.clear();
    OnNextDialog([](QDialog* dialog) { dialog->reject(); });
    LanguageStep(fondo);
    EXPECT_EQ(Ajustes.Idioma, "English") << "any other locale is English";
    for (auto [name, value] : {std::pair{"LANG", lang}, {"LC_ALL", all}, {"LC_MESSAGES", messages}})
        value.isNull() ? qunsetenv(name) : qputenv(name, value);

    // A stored language is applied without asking.
    Ajustes.Idioma = "English";
    LanguageStep(fondo);
    EXPECT_EQ(Submenu(TSubmenu::File)->title(), QStringLiteral("&File"));
}

TEST_F(Language, IdiomaCommandShowsTheChooserInTheCurrentLanguage) {
    Idioma().Apply("English");
    QString title, ok;
    OnNextDialog([&](QDialog* dialog) {
        title = dialog->windowTitle();
        ok = dialog->findChild<QDialogButtonBox*>()->buttons().first()->text();
        dialog->reject();
    });
    Action("Em_Idioma")->trigger();
    EXPECT_EQ(title, QStringLiteral("Language"));
    EXPECT_EQ(ok, QStringLiteral("OK"));
    // Apply alone does not change Ajustes.Idioma, and cancelling the chooser does not either.
    EXPECT_EQ(Ajustes.Idioma, "Castellano"); // cancelled: no change
}

} // namespace
