/*
 * Asks for one line in a modal QInputDialog; Cancel gives std::nullopt, while OK gives the text,
 * even an empty one.
 */
#include "ui/InputBox.h"

#include <QInputDialog>

std::optional<QString> AskLine(QWidget* parent, const QString& caption, const QString& prompt,
                               const QString& text) {
    bool ok = false;
    const QString answer = QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, text, &ok);
    if (!ok) return std::nullopt;
    return answer;
}
