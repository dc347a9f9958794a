// TIdioma: the forms' texts by language key. A form registers each of its controls with the
// section and key of the language file whose text it shows; applying a language loads
// Lenguas/<name>.txt and sets every registered control, key by key in the order of the key
// table (LanguageKeys). A control registered later, in a form made after the language was
// applied, gets the current text at once. Registrations end with the form (its owner object).
//
// The value reaches a control as its key's use says: whole, caption only, or caption and hint
// split at the first "|" (Lengua.h).
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The folder of the language files: "Lenguas" beside the program, unless a test points elsewhere.
inline std::string LanguageFolder;

class TIdioma : public QObject {
public:
    using TSetter = std::function<void(const QString& caption, const QString& hint)>;

    // Registers set for the key, until owner is destroyed; set runs at once with the current text.
    // A key that is not in the key table is a programming error (std::logic_error).
    void Bind(QObject* owner, std::string_view section, std::string_view key, TSetter set);
    // The usual controls: caption and hint of an action, the title of a menu, a group box or a
    // window (without "&" access marks), the text of a button or a label.
    void Bind(std::string_view section, std::string_view key, QAction* action);
    void Bind(std::string_view section, std::string_view key, QMenu* menu);
    void Bind(std::string_view section, std::string_view key, QAbstractButton* button);
    void Bind(std::string_view section, std::string_view key, QLabel* label);
    void Bind(std::string_view section, std::string_view key, QGroupBox* box);
    void BindWindowTitle(std::string_view section, std::string_view key, QWidget* window);

    // Loads the language (a missing file leaves every text empty) and applies it.
    void Apply(const std::string& name);

private:
    struct TBinding {
        std::size_t Key; // index in LanguageKeys()
        QObject* Owner;
        TSetter Set;
    };
    void Set(const TBinding& binding) const;

    std::vector<TBinding> bindings_;
};

// The one instance the forms register with.
TIdioma& Idioma();

// A text of the current language, whole (for texts read when they are shown: dialog titles and
// filters, error boxes, tape browser lines).
QString LanguageText(std::string_view section, std::string_view key);
