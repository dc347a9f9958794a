// Every form in English: no control shows a Castellano text whose English text differs, so a
// text left fixed in Spanish (or bound to no key) shows up here.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QTreeWidget>
#include <set>

#include "MiDX/Perfil/Lengua.h"
#include "WindowFixture.h"
#include "ui/Debug.h"
#include "ui/EligeL.h"
#include "ui/Navegador.h"
#include "ui/Opciones.h"

namespace {

// The language files are looked up under the source tree given at build time.
const std::string Shipped = MOXTEL_SOURCE_DIR "/Lenguas";

// Removes the accelerator ampersands and the spaces at both ends, so "&Abrir " and "Abrir" compare
// as the same text.
QString Plain(QString text) { return text.remove(QLatin1Char('&')).trimmed(); }

// The Castellano texts (whole, caption and hint) of every key whose English text differs.
std::set<QString> SpanishOnlyTexts() {
    // The set is built from the shipped files. A failed load fails the test, and ExpectEnglish
    // also refuses an empty set, so a missing file cannot pass unnoticed.
    TLengua spanish, english;
    EXPECT_TRUE(spanish.Load(Shipped, "Castellano"));
    EXPECT_TRUE(english.Load(Shipped, "English"));
    std::set<QString> texts;
    for (std::size_t i = 0; i < LanguageKeys().size(); ++i) {
        const QString es = QString::fromStdString(spanish.TextAt(i)),
                      en = QString::fromStdString(english.TextAt(i));
        // The whole value, its caption and its hint, each where the two languages differ.
        const std::pair<QString, QString> parts[] = {
            {es, en},
            {es.section(QLatin1Char('|'), 0, 0), en.section(QLatin1Char('|'), 0, 0)},
            {es.section(QLatin1Char('|'), 1), en.section(QLatin1Char('|'), 1)}};
        // For "Abrir|Abre un fichero" against "Open|Opens a file", the whole text, "Abrir" and
        // "Abre un fichero" are all added. A text with no '|' yields an empty hint, and texts that
        // match in both languages, such as "OK", never get in.
        for (const auto& [castellano, english] : parts)
            if (Plain(castellano) != Plain(english) && !Plain(castellano).isEmpty())
                texts.insert(Plain(castellano));
    }
    return texts;
}

// Takes every column of the item and then recurses into its children, so headers and nested rows
// are all collected.
void AddTree(QStringList& shown, QTreeWidgetItem* item) {
    for (int c = 0; c < item->columnCount(); ++c) shown << item->text(c);
    for (int i = 0; i < item->childCount(); ++i) AddTree(shown, item->child(i));
}

// Every text a form and its controls show: titles, captions, hints, tabs, lists and headers.
QStringList TextsOf(QWidget* form) {
    // findChildren searches the whole subtree, so controls on every page and tab are included.
    // Empty strings may be collected, but they never match because the set holds no empty text.
    QStringList shown{form->windowTitle()};
    for (QAbstractButton* b : form->findChildren<QAbstractButton*>()) shown << b->text() << b->toolTip();
    for (QLabel* l : form->findChildren<QLabel*>()) shown << l->text();
    for (QGroupBox* g : form->findChildren<QGroupBox*>()) shown << g->title();
    for (QTabWidget* t : form->findChildren<QTabWidget*>())
        for (int i = 0; i < t->count(); ++i) shown << t->tabText(i);
    for (QTreeWidget* t : form->findChildren<QTreeWidget*>()) {
        AddTree(shown, t->headerItem());
        for (int i = 0; i < t->topLevelItemCount(); ++i) AddTree(shown, t->topLevelItem(i));
    }
    for (QListWidget* l : form->findChildren<QListWidget*>())
        for (int i = 0; i < l->count(); ++i) shown << l->item(i)->text();
    for (QComboBox* c : form->findChildren<QComboBox*>())
        for (int i = 0; i < c->count(); ++i) shown << c->itemText(i);
    for (QMenu* m : form->findChildren<QMenu*>()) shown << m->title();
    for (QAction* a : form->findChildren<QAction*>()) shown << a->text() << a->statusTip() << a->toolTip();
    return shown;
}

class EnglishForms : public Window {
protected:
    // Each test switches to English, and TearDown switches back to Castellano so later tests see
    // the default language.
    void SetUp() override {
        Window::SetUp();
        Idioma().Apply("English");
    }
    void TearDown() override { Idioma().Apply("Castellano"); }

    static void ExpectEnglish(QWidget* form) {
        // The set is built once and shared by all tests. Each shown text is normalised with Plain
        // before the lookup, and a failure names both the form and the text.
        static const std::set<QString> spanish = SpanishOnlyTexts();
        ASSERT_FALSE(spanish.empty());
        for (const QString& text : TextsOf(form))
            EXPECT_FALSE(spanish.count(Plain(text)))
                << form->objectName().toStdString() << " shows \"" << text.toStdString() << "\"";
    }
};

TEST_F(EnglishForms, TheMainWindowItsMenusAndStatusBar) { ExpectEnglish(fondo); }

TEST_F(EnglishForms, EveryOptionsPage) { ExpectEnglish(&fondo->Opciones()); }

TEST_F(EnglishForms, TheMonitorsFourTabs) { ExpectEnglish(&fondo->Monitor()); }

TEST_F(EnglishForms, TheTapeBrowserTheChooserTheKeyboardAndTheCredits) {
    // The browser and chooser are created fresh as children of the main window. The keyboard and
    // credits forms are found by name among the window's existing children.
    TNavegador browser(fondo);
    ExpectEnglish(&browser);
    TEligeL chooser(fondo);
    ExpectEnglish(&chooser);
    for (const char* name : {"Teclado", "Creditos"}) {
        auto* form = fondo->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(form, nullptr) << name;
        ExpectEnglish(form);
    }
}

} // namespace
