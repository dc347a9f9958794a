/*
 * Keeps a list of bindings, each pairing an index in the language key table with an owner object
 * and a setter. Bind turns a section and key into that index and runs the setter at once if a
 * language is loaded. It also connects the owner's destruction, once per owner, to drop every
 * binding of that owner. Apply loads a language and reruns every setter in key-table order. Set
 * splits each text by its key's use before handing it over, and LanguageText loads a language the
 * first time a text is asked for before one is applied.
 */
#include "ui/Idioma.h"

#include <algorithm>
#include <stdexcept>

#include "MiDX/Perfil/Lengua.h"
#include "ui/Ajustes.h"

namespace {

// A linear search of the key table; with a duplicated section and key the first entry wins. An
// unknown pair throws at Bind time, so a misspelt key fails when the form is built rather than
// showing an empty text later.
std::size_t KeyIndex(std::string_view section, std::string_view key) {
    const std::span<const TClave> keys = LanguageKeys();
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i].Seccion == section && keys[i].Nombre == key) return i;
    throw std::logic_error("no language key " + std::string(section) + "/" + std::string(key));
}

} // namespace

// The hint reaches the setter only for CaptionAndHint; Whole and Caption pass an empty hint, and
// Caption also drops whatever follows the split.
void TIdioma::Set(const TBinding& binding) const {
    const std::string& value = Lengua.TextAt(binding.Key);
    switch (LanguageKeys()[binding.Key].Uso) {
    case TUso::Whole: binding.Set(QString::fromStdString(value), {}); break;
    case TUso::Caption: binding.Set(QString::fromStdString(SplitCaptionHint(value).Caption), {}); break;
    case TUso::CaptionAndHint: {
        const TCaptionHint split = SplitCaptionHint(value);
        binding.Set(QString::fromStdString(split.Caption), QString::fromStdString(split.Hint));
        break;
    }
    }
}

void TIdioma::Bind(QObject* owner, std::string_view section, std::string_view key, TSetter set) {
    // Checked before the push_back, since afterwards the new binding would always match and no
    // destroyed connection would ever be made; one connection per owner also keeps the cleanup
    // from running once per binding (the options tree binds all its nodes under one owner).
    const bool firstOfOwner = std::none_of(bindings_.begin(), bindings_.end(),
                                           [owner](const TBinding& b) { return b.Owner == owner; });
    bindings_.push_back({KeyIndex(section, key), owner, std::move(set)});
    // Only a language applied already has texts to give; before that the form keeps its own.
    if (!Lengua.Name().empty()) Set(bindings_.back());
    if (firstOfOwner)
        connect(owner, &QObject::destroyed, this, [this, owner] {
            std::erase_if(bindings_, [owner](const TBinding& b) { return b.Owner == owner; });
        });
}

void TIdioma::Bind(std::string_view section, std::string_view key, QAction* action) {
    // For an action the caption becomes its text and the hint its status-bar tip.
    Bind(action, section, key, [action](const QString& caption, const QString& hint) {
        action->setText(caption);
        action->setStatusTip(hint);
    });
}

void TIdioma::Bind(std::string_view section, std::string_view key, QMenu* menu) {
    Bind(menu, section, key, [menu](const QString& caption, const QString&) { menu->setTitle(caption); });
}

void TIdioma::Bind(std::string_view section, std::string_view key, QAbstractButton* button) {
    Bind(button, section, key,
         [button](const QString& caption, const QString&) { button->setText(caption); });
}

void TIdioma::Bind(std::string_view section, std::string_view key, QLabel* label) {
    Bind(label, section, key, [label](const QString& caption, const QString&) { label->setText(caption); });
}

void TIdioma::Bind(std::string_view section, std::string_view key, QGroupBox* box) {
    Bind(box, section, key, [box](const QString& caption, const QString&) { box->setTitle(caption); });
}

void TIdioma::BindWindowTitle(std::string_view section, std::string_view key, QWidget* window) {
    Bind(window, section, key,
         // A menu caption's access mark has no place in a title.
         [window](const QString& caption, const QString&) {
             // Every '&' is removed from a copy of the caption, so "&Navegador" becomes
             // "Navegador".
             window->setWindowTitle(QString(caption).remove(QLatin1Char('&')));
         });
}

// The sort works on a vector of pointers, so bindings_ keeps its registration order. stable_sort
// keeps bindings of one key in the order they were made: keys registered as 7, 2, 7 are set as 2,
// then the first 7, then the second.
void TIdioma::Apply(const std::string& name) {
    Lengua.Load(LanguageFolder, name);
    std::vector<const TBinding*> inOrder;
    for (const TBinding& b : bindings_) inOrder.push_back(&b);
    std::stable_sort(inOrder.begin(), inOrder.end(),
                     [](const TBinding* a, const TBinding* b) { return a->Key < b->Key; });
    for (const TBinding* b : inOrder) Set(*b);
}

// A function-local static, built on the first call; every form registers with this same object.
TIdioma& Idioma() {
    static TIdioma idioma;
    return idioma;
}

// The empty-name check makes this load happen at most once; an empty stored language falls back to
// SystemLanguage().
QString LanguageText(std::string_view section, std::string_view key) {
    // A text can be needed before the start-up's language step (the display's "Error Video"
    // box comes while the window is made): the stored language, or the system's, gives it.
    if (Lengua.Name().empty())
        Lengua.Load(LanguageFolder, Ajustes.Idioma.empty() ? SystemLanguage() : Ajustes.Idioma);
    return QString::fromStdString(Lengua.Text(section, key));
}
