/*
 * Add stores an absolute path, removes any earlier copy, puts it first and trims the list to Max.
 * Caption builds the menu text from the stored name.
 */
#include "ui/Recientes.h"

#include <QFileInfo>

void TRecientes::Add(const QString& name) {
    if (name.isEmpty()) return;
    const QString full = QFileInfo(name).absoluteFilePath();
    names_.removeAll(full);
    names_.prepend(full);
    while (names_.size() > Max) names_.removeLast();
}

// value() gives an empty name for an out-of-range i, so the caption is then empty.
QString TRecientes::Caption(int i) const { return QFileInfo(names_.value(i)).fileName().toUpper(); }
