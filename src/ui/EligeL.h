// TEligeL, the language chooser ("Elegir lenguaje"): one entry per language file in the
// language folder, shown with its flag (32 x 20, 16 colours; none when the picture is missing
// or unreadable), and the buttons "Aceptar" and "Cancelar". The language in use comes selected
// (the system's before any); Aceptar applies the selected language; with no entry selected
// nothing changes.
#pragma once

#include <QDialog>
#include <QImage>
#include <QListWidget>
#include <QString>

class TEligeL : public QDialog {
public:
    explicit TEligeL(QWidget* parent);

    QListWidget* Lista() const { return lista_; }
    // The language applied by Aceptar; empty when none was.
    const QString& Chosen() const { return chosen_; }

    void accept() override;

private:
    QListWidget* lista_;
    QString chosen_;
};

// A language's flag as the chooser shows it: 32 x 20 in 16 colours; a transparent picture when
// the file is missing or unreadable.
QImage FlagPicture(const QString& fileName);

// The language step of the start-up: with no stored language the chooser is shown; cancelled,
// the system's language (SystemLanguage) is used. The language is applied and its name kept in the settings.
void LanguageStep(QWidget* parent);
// The command "Idioma": the chooser; Aceptar applies and keeps the chosen language.
void ChooseLanguage(QWidget* parent);
