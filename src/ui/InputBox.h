// The single-line query of the monitor's commands: a caption, a prompt and an initial text,
// answered by OK or Cancel. Tests answer it through the pointer instead of a dialog.
#pragma once

#include <QString>
#include <QWidget>
#include <optional>

// The text typed, or nothing when cancelled.
std::optional<QString> AskLine(QWidget* parent, const QString& caption, const QString& prompt,
                               const QString& text);

inline std::optional<QString> (*InputBox)(QWidget* parent, const QString& caption, const QString& prompt,
                                          const QString& text) = AskLine;
