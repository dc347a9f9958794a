// The "Hardware" tab (paging ports, AY registers, memory map, "Reset") and the "Memoria" tab
// (the dump of 16 rows of 8 bytes, its scroll bar and "Volcar desde...").
#include <algorithm>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "AY/AY.h"
#include "ULA/Machine.h"
#include "ULA/MachineState.h"
#include "ULA/Memory.h"
#include "ui/Debug.h"
#include "ui/Idioma.h"
#include "ui/InputBox.h"
#include "ui/Textos.h"

namespace {

// One row of the port panel: the caption, a bit legend shown above the value, and a pointer to the
// latch that RefreshHardware reads on every refresh.
struct TPortRow {
    const char* name;
    const char* legend; // what each bit does, bit 7 first
    const uint8_t* latch;
};
// The order here sets the indices shared with portLabels_ and shownPorts_. Only pointers are kept,
// so the panel always shows each latch's value at the moment of refresh.
const TPortRow PortRows[3] = {
    {"$FE:", "xxxEMbbb", &PortFE}, {"$7FFD:", "xxpRvBBB", &Port7FFD}, {"$1FFD:", "xxPDmrsp", &Port1FFD}};

// 16 rows of 8 bytes: 128 bytes on screen at once.
constexpr int DumpRows = 16, DumpBytes = 8;
// 0x10000 / 8 = 8192 rows in the address space; 8192 − 16 = 8176 is the highest top row. Its first
// byte is 8176 × 8 = 0xFF80, so the 16th row on screen starts at 0xFFF8.
constexpr int DumpLastRow = 0x10000 / DumpBytes - DumpRows; // 8176: the last row ends at FFFF
// Column 0 holds the address, columns 1–8 the bytes and column 9 the characters, so the table has
// 10 columns.
constexpr int TextColumn = DumpBytes + 1;

// Always 8 binary digits with leading zeros, e.g. 5 gives "00000101".
QString Binary(uint8_t v) { return QStringLiteral("%1").arg(v, 8, 2, QLatin1Char('0')); }

// "ROM#n" or "RAM#n" for the block a slot reads, or nothing (FFPage, the ROM sink).
QString SlotText(const uint8_t* block, bool romToo) {
    // ROM banks are checked only when romToo is set (slot 0). The number is printed as an
    // uppercase hex digit, e.g. RAM page 10 gives "RAM#A".
    for (int b = 0; romToo && b < 4; ++b)
        if (block == RomBanks[b]) return QStringLiteral("ROM#%1").arg(b, 0, 16).toUpper();
    for (int p = 0; p < 16; ++p)
        if (block == RamPages[p]) return QStringLiteral("RAM#%1").arg(p, 0, 16).toUpper();
    return QString();
}

// The palette is copied, changed and set back, because a label's palette can't be changed in
// place.
void SetRed(QLabel* label, bool red) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, red ? Qt::red : Qt::black);
    label->setPalette(p);
}

} // namespace

// In the port grid each port takes two rows. The legend is in row 2i, column 1, above the value in
// row 2i+1, column 1, with the name beside the value in column 0; for example $7FFD has its legend
// in row 2 and its value in row 3.
QWidget* TDebug::BuildHardwareTab() {
    auto* tab = new QWidget;
    auto* ports = new QGroupBox(QStringLiteral("Puertos (Out):"), tab);
    Idioma().Bind("MOXTEL", "Monitor puertos", ports);
    auto* portGrid = new QGridLayout(ports);
    for (int i = 0; i < 3; ++i) {
        portGrid->addWidget(new QLabel(QString::fromLatin1(PortRows[i].name), ports), 2 * i + 1, 0);
        portGrid->addWidget(new QLabel(QString::fromLatin1(PortRows[i].legend), ports), 2 * i, 1);
        portLabels_[i] = new QLabel(ports);
        portLabels_[i]->setObjectName(QString::fromLatin1(PortRows[i].name));
        portGrid->addWidget(portLabels_[i], 2 * i + 1, 1);
    }

    auto* map = new QGroupBox(QStringLiteral("Mapa de la memoria:"), tab);
    Idioma().Bind("MOXTEL", "Monitor mapa", map);
    auto* mapLayout = new QVBoxLayout(map);
    // One label for each 16K slot (0–3), filled by RefreshHardware from ReadPages.
    for (int s = 0; s < 4; ++s) {
        slotLabels_[s] = new QLabel(map);
        slotLabels_[s]->setObjectName(QStringLiteral("Slot%1").arg(s));
        mapLayout->addWidget(slotLabels_[s]);
    }
    auto* reset = new QPushButton(QStringLiteral("Reset"), tab);
    Idioma().Bind("MOXTEL", "Monitor reset", reset);
    reset->setObjectName(QStringLiteral("Reset"));
    // The click goes through ResetMachine, which ignores it during a run or when there is no
    // Machine.
    connect(reset, &QPushButton::clicked, this, &TDebug::ResetMachine);

    auto* left = new QVBoxLayout;
    left->addWidget(ports);
    left->addWidget(map);
    left->addWidget(reset);
    left->addStretch();

    ayList_ = new QTreeWidget(tab);
    ayList_->setObjectName(QStringLiteral("AY"));
    ayList_->setHeaderLabels({QStringLiteral("Reg"), QStringLiteral("Val")});
    ayList_->setRootIsDecorated(false);
    // The 16 items are created once here. RefreshHardware only rewrites their text by index, so it
    // depends on exactly these 16 top-level items.
    for (int r = 0; r < 16; ++r) new QTreeWidgetItem(ayList_);
    auto* right = new QVBoxLayout;
    auto* ayTitle = new QLabel(QStringLiteral("Registros AY:"), tab);
    Idioma().Bind("MOXTEL", "Monitor registros AY", ayTitle);
    right->addWidget(ayTitle);
    right->addWidget(ayList_);

    auto* layout = new QHBoxLayout(tab);
    layout->addLayout(left);
    layout->addLayout(right);
    return tab;
}

// A value turns red when it differs from the one shown at the previous refresh, and that value is
// then remembered. Red therefore marks what changed since the last refresh, not since the last
// reset.
void TDebug::RefreshHardware() {
    for (int i = 0; i < 3; ++i) {
        const uint8_t value = *PortRows[i].latch;
        portLabels_[i]->setText(Binary(value));
        SetRed(portLabels_[i], shownPorts_[i] != value);
        shownPorts_[i] = value;
    }
    for (int r = 0; r < 16; ++r) {
        QTreeWidgetItem* item = ayList_->topLevelItem(r);
        // Column 0 shows the register number, column 1 its value, both formatted by Byte.
        item->setText(0, QString::fromStdString(Byte(r)));
        item->setText(1, QString::fromStdString(Byte(AYRegs[r])));
    }
    // While TRDOSPaged is set, slot 0 shows "TRDos" whatever ReadPages[0] points to. Slots 1–3 are
    // matched only against RAM pages, so a ROM bank or the sink there shows an empty label.
    slotLabels_[0]->setText(TRDOSPaged ? QStringLiteral("TRDos") : SlotText(ReadPages[0], true));
    for (int s = 1; s < 4; ++s) slotLabels_[s]->setText(SlotText(ReadPages[s], false));
}

void TDebug::ResetMachine() {
    if (running_ || !Machine) return;
    Machine->MachineReset();
    RefreshView();
}

QWidget* TDebug::BuildMemoryTab() {
    auto* tab = new QWidget;
    auto* tools = new QToolBar(tab);
    QAction* dumpFrom = tools->addAction(QStringLiteral("Volcar desde..."));
    Idioma().Bind("MOXTEL", "Monitor volcar", dumpFrom);
    connect(dumpFrom, &QAction::triggered, this, &TDebug::VolcarDesde);
    Idioma().Bind("MOXTEL", "Monitor buscar", tools->addAction(QStringLiteral("Buscar"))); // no action

    // The table has 16 rows and TextColumn + 1 = 10 columns.
    dump_ = new QTableWidget(DumpRows, TextColumn + 1, tab);
    dump_->setObjectName(QStringLiteral("Mem_SG"));
    // No cell can be edited in place; EditByte changes a byte through an input box instead.
    dump_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dump_->verticalHeader()->hide();
    dump_->horizontalHeader()->hide();
    dump_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dump_->setColumnWidth(0, 60);
    for (int c = 1; c <= DumpBytes; ++c) dump_->setColumnWidth(c, 30);
    dump_->setColumnWidth(TextColumn, 90);
    // Every cell gets an item here because DrawDump calls item(r, c)->setText without checking for
    // null.
    for (int r = 0; r < DumpRows; ++r)
        for (int c = 0; c <= TextColumn; ++c) dump_->setItem(r, c, new QTableWidgetItem);
    // Events on the grid's viewport go to this dialog's eventFilter.
    dump_->viewport()->installEventFilter(this);
    // Every row shows: the scroll bar beside the grid does the scrolling.
    const int rowHeight = dump_->fontMetrics().height() + 4;
    dump_->verticalHeader()->setDefaultSectionSize(rowHeight);
    // frameWidth is counted twice, for the top and bottom frame, so all 16 rows fit without the
    // grid's own scroll bar.
    dump_->setMinimumHeight(DumpRows * rowHeight + 2 * dump_->frameWidth());

    // The value is a row index, not an address: the top row shows address value × 8.
    dumpScroll_ = new QScrollBar(Qt::Vertical, tab);
    dumpScroll_->setObjectName(QStringLiteral("Mem_SB"));
    dumpScroll_->setRange(0, DumpLastRow);
    // A page click moves the dump by one full screen of 16 rows.
    dumpScroll_->setPageStep(DumpRows);
    // Redrawing on valueChanged makes the dump follow both dragging and setValue calls.
    connect(dumpScroll_, &QScrollBar::valueChanged, this, &TDebug::DrawDump);

    auto* grid = new QHBoxLayout;
    grid->addWidget(dump_);
    grid->addWidget(dumpScroll_);
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(tools);
    layout->addLayout(grid);
    return tab;
}

// Row r shows address (value + r) × 8; for example value 8176 and r 15 give 8191 × 8 = 0xFFF8, and
// its bytes run up to 0xFFFF. Bytes 0x20–0x7F appear in the text column as characters, all others
// as '.'.
void TDebug::DrawDump() {
    for (int r = 0; r < DumpRows; ++r) {
        const uint32_t row = static_cast<uint32_t>(dumpScroll_->value() + r) * DumpBytes;
        dump_->item(r, 0)->setText(QString::fromStdString(Word(row)));
        QString text;
        for (int c = 0; c < DumpBytes; ++c) {
            const uint8_t b = PlainRead(row + c);
            dump_->item(r, c + 1)->setText(QString::fromStdString(FormatByte(b, TNumberBase::Hexadecimal)));
            text += b >= 0x20 && b <= 0x7F ? QChar(b) : QChar('.');
        }
        dump_->item(r, TextColumn)->setText(text);
    }
}

void TDebug::VolcarDesde() {
    const std::optional<uint16_t> address = AskAddress(MoxtelText("Monitor volcar direccion"));
    if (!address) return;
    // Example: for 0x1234 the row is 4660 / 8 = 582, which becomes the top row, and column 4660 %
    // 8 + 1 = 5 gets selected. For 0xFFF0 the row is 8190, which is clamped to 8176, so the
    // selected cell is in row 8190 − 8176 = 14.
    const int row = std::min(*address / DumpBytes, DumpLastRow);
    dumpScroll_->setValue(row);
    // setValue emits valueChanged only when the value changes, so this call redraws the bytes even
    // when the dump is already at that row.
    DrawDump();
    dump_->setCurrentCell(*address / DumpBytes - row, (*address % DumpBytes) + 1);
}

void TDebug::EditByte(int row, int column) {
    // Only the eight byte columns can be edited; the address and text columns, clicks outside the
    // grid and edits during a run are ignored.
    if (running_ || row < 0 || row >= DumpRows || column < 1 || column > DumpBytes) return;
    // For example, top row 582 with row 1 and column 3 gives 583 × 8 + 2 = 0x123A.
    const uint32_t address = static_cast<uint32_t>(dumpScroll_->value() + row) * DumpBytes + (column - 1);
    const std::optional<QString> answer = InputBox(this, QString(), MoxtelText("Monitor nuevo valor"),
                                                   QString::fromStdString(Byte(PlainRead(address))));
    if (!answer) return;
    const std::optional<int32_t> value = ParseNumber(answer->toStdString(), base_);
    // The answer is parsed in the current base_; anything that doesn't parse or falls outside
    // 0–255 leaves memory unchanged.
    if (!value || *value < 0 || *value > 0xFF) return;
    // Into the block the slot reads, so that ROM can be changed from here.
    ReadPages[address >> 14][address & 0x3FFF] = static_cast<uint8_t>(*value);
    DrawDump();
}
