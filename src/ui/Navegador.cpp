/*
 * Builds the tape browser: a tool window with a tree and two buttons whose texts follow the
 * language keys. Fill walks the inserted tape's block list, nests items by each block's Depth and
 * stores its running number under NumberRole. Entry finds an item by that number, which the
 * constructor uses to select the block being played. The change button sends the selected item's
 * number to GoToBlock and accepts the dialog.
 */
#include "ui/Navegador.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <vector>

#include "Cintas/Deck.h"
#include "ULA/Palette.h"
#include "ui/Idioma.h"

namespace {

// The image list IA: one picture per kind of block (standard, turbo, tone, pulses, pure data,
// direct recording, group, group or loop mark, anything else), a square of its own colour.
QIcon BlockIcon(int icon) {
    // Nine entries; icon % 9 lets any larger icon value reuse an entry, so an icon of 10 takes the
    // same colour as 1.
    static const int colours[] = {4, 2, 6, 5, 1, 3, 12, 14, 7};
    QPixmap picture(16, 16);
    // The transparent fill keeps the pixels outside the square clear, leaving a margin of about
    // two pixels around it.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setPen(Qt::black);
    p.setBrush(QColor::fromRgb(ColourRgb[size_t(colours[icon % 9])]));
    p.drawRect(2, 2, 11, 11);
    return QIcon(picture);
}

} // namespace

// With CustomizeWindowHint only the listed hints apply, so the tool window gets a title bar and
// none of the other hints.
TNavegador::TNavegador(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      arbol_(new QTreeWidget(this)) {
    // This literal stays only while no language is loaded; the binding below replaces it whenever
    // a language has been applied.
    setWindowTitle(QStringLiteral("Navegador de cintas"));
    setObjectName(QStringLiteral("Navegador"));
    arbol_->setObjectName(QStringLiteral("Arbol"));
    arbol_->setHeaderHidden(true);
    arbol_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    arbol_->setSelectionBehavior(QAbstractItemView::SelectRows);
    arbol_->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* change = new QPushButton(QStringLiteral("Cambiar al bloque seleccionado"), this);
    auto* leave = new QPushButton(QStringLiteral("Salir"), this);
    Idioma().BindWindowTitle("MOXTEL", "Navegador", this);
    Idioma().Bind("MOXTEL", "Navegador cambiar", change);
    Idioma().Bind("MOXTEL", "Navegador salir", leave);
    change->setObjectName(QStringLiteral("SpeedButton1"));
    leave->setObjectName(QStringLiteral("SpeedButton2"));
    connect(change, &QPushButton::clicked, this, &TNavegador::SpeedButton1Click);
    connect(leave, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(change);
    buttons->addWidget(leave);
    auto* column = new QVBoxLayout(this);
    column->addWidget(arbol_);
    column->addLayout(buttons);
    resize(409, 313);
    // primaryScreen can be null when no screen is present, so centring is skipped then.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Fill must come before the selection below, because Entry searches the items Fill makes.
    Fill();
    // The block being played, when the tape has gone past its first.
    if (CurrentTape && CurrentTape->BlockIndex > 0)
        if (QTreeWidgetItem* item = Entry(CurrentTape->BlockIndex)) arbol_->setCurrentItem(item);
}

void TNavegador::Fill() {
    if (!CurrentTape) return;
    // parents works as a stack: resizing to the entry's depth drops levels that have closed, and
    // each item is then pushed as a possible parent. Depths 0, 1, 1, 0 give A as a root, B and C
    // under A, and D as a root.
    std::vector<QTreeWidgetItem*> parents; // the open group or loop of each level
    int number = 0;
    for (const TBloque& entry : CurrentTape->BlockList.All()) {
        parents.resize(size_t(entry.Depth));
        QTreeWidgetItem* item =
            parents.empty() ? new QTreeWidgetItem(arbol_) : new QTreeWidgetItem(parents.back());
        item->setText(0, QString::fromStdString(entry.Line));
        item->setIcon(0, BlockIcon(entry.Icon));
        // The number counts every block in file order whatever its depth, so it is the same index
        // that GoToBlock takes.
        item->setData(0, NumberRole, number++);
        parents.push_back(item);
    }
    // Expanded so that blocks inside groups and loops are visible without opening them.
    arbol_->expandAll();
}

// A pre-order walk over every item, children included, returning the first one carrying the
// number.
QTreeWidgetItem* TNavegador::Entry(int number) const {
    for (QTreeWidgetItemIterator it(arbol_); *it; ++it)
        if ((*it)->data(0, NumberRole).toInt() == number) return *it;
    return nullptr;
}

void TNavegador::SpeedButton1Click() {
    const QTreeWidgetItem* item = arbol_->currentItem();
    // With no selection or no tape nothing happens and the dialog stays open.
    if (!item || !CurrentTape) return;
    CurrentTape->GoToBlock(item->data(0, NumberRole).toInt());
    // Accepted only after the tape has moved, so a caller checking the result sees the move done.
    accept();
}
