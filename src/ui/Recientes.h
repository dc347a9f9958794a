// RecentFiles, the "&Recientes" list: up to 10 files with their full path, most recent first.
//
// Names keep their case: on this platform file names are case-sensitive, and a name made upper
// case would no longer open its file. The menu shows them upper case.
#pragma once

#include <QString>
#include <QStringList>

class TRecientes {
public:
    static constexpr int Max = 10;

    // A name already in the list moves to the top; a new one goes on top and the eleventh is
    // dropped. Relative names are made absolute first; an empty name is ignored.
    void Add(const QString& name);
    const QStringList& Names() const { return names_; }
    // Entry i's menu caption: the file name without its folder, upper case.
    QString Caption(int i) const;

private:
    QStringList names_;
};
