// The "Z80" tab: the register edits with their popup, the flag and interrupt labels, the stack,
// the breakpoint list, the tool bar and the disassembly list.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ULA/Memory.h"
#include "Z80/Z80State.h"
#include "ui/Debug.h"
#include "ui/Idioma.h"
#include "ui/InputBox.h"

namespace {

// Matches the 16 items created for lista_ in BuildZ80Tab.
constexpr int ListRows = 16;
// The stack panel shows five words starting at SP.
constexpr int StackWords = 5;

struct TFlagLabel {
    const char* text;
    uint8_t bit;
};
// Listed from bit 7 down to bit 0. The mask is stored as each label's "tag" property and read back
// by RefreshRegisters.
constexpr TFlagLabel FlagLabels[8] = {{"S", 128}, {"Z", 64},  {"5", 32}, {"H", 16},
                                      {"3", 8},   {"P/V", 4}, {"N", 2},  {"C", 1}};

// The popup's submenus and commands.
constexpr std::pair<const char*, TRegisterPart> PopupParts[] = {
    {"Reg", TRegisterPart::Whole}, {"Reg.H", TRegisterPart::High}, {"Reg.L", TRegisterPart::Low}};
// Each of the three submenus (whole, high byte, low byte) gets all three commands, 9 actions in
// all.
constexpr std::pair<const char*, TRegisterEdit> PopupEdits[] = {{"+1", TRegisterEdit::Increment},
                                                                {"-1", TRegisterEdit::Decrement},
                                                                {"Dar valor", TRegisterEdit::GiveValue}};

QString Text(const std::string& s) { return QString::fromStdString(s); }

// The palette is copied and set back; role selects text colour for edits and WindowText for
// labels.
void SetTextColour(QWidget* w, QPalette::ColorRole role, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(role, colour);
    w->setPalette(p);
}

// The object name is the caption itself, e.g. "P/V" or "Iff 0".
QLabel* NamedLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(text);
    return label;
}

} // namespace

QWidget* TDebug::BuildZ80Tab() {
    auto* tab = new QWidget;

    auto* registers = new QGridLayout;
    // Two registers per grid row: register i goes in row i/2, its label in column (i%2)×2 and its
    // edit just right of it, e.g. i = 5 lands in row 2, columns 2 and 3.
    for (int i = 0; i < RegisterCount; ++i) {
        auto* edit = new QLineEdit(tab);
        edit->setObjectName(QString::fromLatin1(RegisterNames[i]));
        edit->setReadOnly(true);
        // Wide enough for six '0' characters plus 12 pixels.
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
        edit->setContextMenuPolicy(Qt::CustomContextMenu);
        // The menu itself doesn't know which edit opened it, so the register is stored in
        // popupRegister_ before exec, and the actions read it when triggered.
        connect(edit, &QWidget::customContextMenuRequested, this, [this, i, edit](const QPoint& at) {
            if (running_) return;
            popupRegister_ = static_cast<TRegister>(i);
            popup_->exec(edit->mapToGlobal(at));
        });
        registerEdits_[i] = edit;
        registers->addWidget(new QLabel(QString::fromLatin1(RegisterNames[i]), tab), i / 2, (i % 2) * 2);
        registers->addWidget(edit, i / 2, (i % 2) * 2 + 1);
    }
    // MEMPTR: shown in the cell after the last register, never edited.
    memptrEdit_ = new QLineEdit(tab);
    memptrEdit_->setObjectName(QStringLiteral("MEMPTR"));
    memptrEdit_->setReadOnly(true);
    // setFixedWidth sets both minimum and maximum width, so reading the first edit's minimum gives
    // the same width for MEMPTR.
    memptrEdit_->setFixedWidth(registerEdits_[0]->minimumWidth());
    // With an odd RegisterCount this is the right half of the last register row; with an even one
    // it starts a new row.
    registers->addWidget(new QLabel(QStringLiteral("MEMPTR"), tab), RegisterCount / 2,
                         (RegisterCount % 2) * 2);
    registers->addWidget(memptrEdit_, RegisterCount / 2, (RegisterCount % 2) * 2 + 1);
    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("PUM"));
    for (const auto& [caption, part] : PopupParts) {
        QMenu* sub = popup_->addMenu(QString::fromLatin1(caption));
        for (const auto& [text, edit] : PopupEdits) {
            QAction* action = sub->addAction(QString::fromLatin1(text));
            // Only "Dar valor" is translated; "+1" and "-1" stay as they are.
            if (edit == TRegisterEdit::GiveValue) Idioma().Bind("MOXTEL", "Monitor dar valor", action);
            // part and edit are captured per action, but the register comes from popupRegister_ at
            // the moment the action is triggered.
            connect(action, &QAction::triggered, this,
                    [this, part, edit] { EditRegister(popupRegister_, part, edit); });
        }
    }

    auto* flags = new QHBoxLayout;
    for (int i = 0; i < 8; ++i) {
        flagLabels_[i] = NamedLabel(QString::fromLatin1(FlagLabels[i].text), tab);
        // The bit mask travels with the label so that a single loop can colour all eight flags.
        flagLabels_[i]->setProperty("tag", FlagLabels[i].bit);
        flagLabels_[i]->installEventFilter(this);
        flags->addWidget(flagLabels_[i]);
    }
    auto* interrupts = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        iffLabels_[i] = NamedLabel(QStringLiteral("Iff %1").arg(i), tab);
        iffLabels_[i]->installEventFilter(this);
        interrupts->addWidget(iffLabels_[i]);
    }
    imLabel_ = new QLabel(tab);
    imLabel_->setObjectName(QStringLiteral("L_Im"));
    imLabel_->installEventFilter(this);
    interrupts->addWidget(imLabel_);

    auto* left = new QVBoxLayout;
    left->addLayout(registers);
    left->addLayout(flags);
    left->addLayout(interrupts);
    left->addStretch();

    stack_ = new QListWidget(tab);
    stack_->setObjectName(QStringLiteral("Pila"));
    stack_->setMaximumWidth(110);
    breakpointList_ = new QListWidget(tab);
    breakpointList_->setObjectName(QStringLiteral("L_BP"));
    breakpointList_->setMaximumWidth(110);
    connect(breakpointList_, &QListWidget::itemClicked, this,
            [this] { removeBreakpoint_->setEnabled(!running_ && breakpointList_->currentRow() >= 0); });
    addBreakpoint_ = new QPushButton(QStringLiteral("+"), tab);
    addBreakpoint_->setObjectName(QStringLiteral("BP_Mas"));
    removeBreakpoint_ = new QPushButton(QStringLiteral("-"), tab);
    removeBreakpoint_->setObjectName(QStringLiteral("BP_Menos"));
    removeBreakpoint_->setEnabled(false);
    connect(addBreakpoint_, &QPushButton::clicked, this, &TDebug::NuevoBreakpoint);
    connect(removeBreakpoint_, &QPushButton::clicked, this, &TDebug::QuitaBreakpoint);
    auto* plusMinus = new QHBoxLayout;
    plusMinus->addWidget(addBreakpoint_);
    plusMinus->addWidget(removeBreakpoint_);
    auto* middle = new QVBoxLayout;
    auto* stackTitle = new QLabel(QStringLiteral("Pila:"), tab);
    Idioma().Bind("MOXTEL", "Monitor pila", stackTitle);
    middle->addWidget(stackTitle);
    middle->addWidget(stack_);
    middle->addWidget(new QLabel(QStringLiteral("Breakpoints:"), tab));
    middle->addWidget(breakpointList_);
    middle->addLayout(plusMinus);

    // The tool bar, in two rows so that every caption shows.
    auto* tools = new QGridLayout;
    // Each entry gives the caption (also used as the object name), the translation key and the
    // member to call on click.
    struct TMonitorCommand {
        const char* caption; // also the button's name
        const char* key;
        void (TDebug::*command)();
    };
    const TMonitorCommand commands[] = {
        {"Un paso", "Monitor un paso", &TDebug::UnPaso},
        {"Instrucción siguiente", "Monitor siguiente", &TDebug::InstruccionSiguiente},
        {"Ir hasta la dirección seleccionada", "Monitor ir hasta", &TDebug::IrHastaSeleccionada},
        {"Fijar dirección a desensamblar", "Monitor fijar", &TDebug::FijarDireccion},
        {"Un byte arriba", "Monitor byte arriba", &TDebug::UnByteArriba},
        {"Una instrucción abajo", "Monitor instruccion abajo", &TDebug::UnaInstruccionAbajo},
    };
    int place = 0;
    for (const auto& [caption, key, command] : commands) {
        auto* button = new QToolButton(tab);
        button->setText(QString::fromUtf8(caption));
        button->setObjectName(button->text());
        Idioma().Bind("MOXTEL", key, button);
        button->setAutoRaise(true);
        connect(button, &QToolButton::clicked, this, command);
        // Buttons fill the grid column by column, two rows high: place 0 goes to row 0 column 0,
        // place 1 to row 1 column 0, and so on, so the six commands take columns 0–2.
        tools->addWidget(button, place % 2, place / 2);
        ++place;
    }
    runButton_ = new QToolButton(tab);
    runButton_->setObjectName(QStringLiteral("E_P"));
    runButton_->setText(QStringLiteral("Ejecuta / Para"));
    Idioma().Bind("MOXTEL", "Monitor ejecuta", runButton_);
    runButton_->setCheckable(true);
    // The button shows pressed exactly while a run goes on; the run sets it.
    connect(runButton_, &QToolButton::clicked, this, [this] {
        runButton_->setChecked(running_);
        EjecutaPara();
    });
    // place is 6 here, so the run button goes to row 0, column 3.
    tools->addWidget(runButton_, place % 2, place / 2);

    lista_ = new QTreeWidget(tab);
    lista_->setObjectName(QStringLiteral("Lista"));
    lista_->setHeaderLabels({QStringLiteral("Dir"), QStringLiteral("Hex"), QStringLiteral("Instr.")});
    // The callback puts the translated caption into header column 0 only.
    Idioma().Bind(
        lista_, "MOXTEL", "Monitor direccion corta",
        [this](const QString& caption, const QString&) { lista_->headerItem()->setText(0, caption); });
    lista_->setRootIsDecorated(false);
    lista_->setColumnWidth(0, 60);
    lista_->setColumnWidth(1, 120);
    lista_->header()->setStretchLastSection(true);
    // Created once; RefreshListing rewrites these items by index.
    for (int i = 0; i < ListRows; ++i) new QTreeWidgetItem(lista_);
    lista_->setMinimumWidth(360);

    auto* right = new QVBoxLayout;
    right->addLayout(tools);
    right->addWidget(lista_);

    auto* layout = new QHBoxLayout(tab);
    layout->addLayout(left);
    layout->addLayout(middle);
    layout->addLayout(right, 1);
    return tab;
}

// Each register edit turns red when its value differs from the one shown at the previous refresh;
// MEMPTR is handled the same way with shownMemptr_.
void TDebug::RefreshRegisters() {
    for (int i = 0; i < RegisterCount; ++i) {
        const uint16_t value = RegisterValue(static_cast<TRegister>(i));
        registerEdits_[i]->setText(Text(Word(value)));
        SetTextColour(registerEdits_[i], QPalette::Text, shownRegisters_[i] != value ? Qt::red : Qt::black);
        shownRegisters_[i] = value;
    }
    const uint16_t memptr = static_cast<uint16_t>(Z80.MEMPTR);
    memptrEdit_->setText(Text(Word(memptr)));
    SetTextColour(memptrEdit_, QPalette::Text, shownMemptr_ != memptr ? Qt::red : Qt::black);
    shownMemptr_ = memptr;
    imLabel_->setText(QStringLiteral("Im %1").arg(Z80.IM));
    // Set flags and flip-flops use the active text colour, clear ones the disabled colour.
    const QColor on = palette().color(QPalette::Active, QPalette::WindowText);
    const QColor off = palette().color(QPalette::Disabled, QPalette::WindowText);
    // The byte tested is bits 8–15 of Z80.AF, the same bits FlipFlag toggles.
    const uint8_t f = static_cast<uint8_t>(Z80.AF >> 8);
    for (QLabel* flag : flagLabels_)
        SetTextColour(flag, QPalette::WindowText, f & flag->property("tag").toInt() ? on : off);
    SetTextColour(iffLabels_[0], QPalette::WindowText, Z80.IFF1 ? on : off);
    SetTextColour(iffLabels_[1], QPalette::WindowText, Z80.IFF2 ? on : off);
    stack_->clear();
    for (int i = 0; i < StackWords; ++i) {
        const uint32_t at = Z80.SP + 2 * i;
        // Each word is little-endian and each byte address wraps at 16 bits; for example with SP =
        // 0xFFFF the first word takes its low byte from 0xFFFF and its high byte from 0x0000.
        stack_->addItem(Text(Word(PlainRead(at & 0xFFFF) | PlainRead((at + 1) & 0xFFFF) << 8)));
    }
}

void TDebug::RefreshListing() {
    // Halted, PC is past the HALT: the list starts on it.
    uint16_t address = listStart_;
    // The step back is one byte, and it happens only when the listing starts exactly at PC.
    if (Z80.Halted && listStart_ == Z80.PC) --address;
    for (int i = 0; i < ListRows; ++i) {
        const TListingRow row = ListingRow(address, base_);
        // The first row's length drives InstruccionSiguiente and UnaInstruccionAbajo.
        if (i == 0) firstRowLength_ = row.Length;
        QTreeWidgetItem* item = lista_->topLevelItem(i);
        item->setText(0, Text(row.Dir));
        item->setText(1, Text(row.Hex));
        item->setText(2, Text(row.Instr));
        // Rows are black at PC, red before it and blue after it. Addresses are compared as plain
        // numbers, so rows that wrap past 0xFFFF to low addresses show red.
        const int fromPC = static_cast<int>(address) - static_cast<int>(Z80.PC);
        const QColor colour = fromPC == 0 ? Qt::black : fromPC < 0 ? Qt::red : Qt::blue;
        for (int c = 0; c < 3; ++c) item->setForeground(c, colour);
        address = static_cast<uint16_t>(address + row.Length);
    }
    // Selects row 0 so that "Ir hasta" has a selected row even before the user clicks one.
    lista_->setCurrentItem(lista_->topLevelItem(0));
}

void TDebug::EditRegister(TRegister r, TRegisterPart part, TRegisterEdit edit) {
    if (running_) return;
    const uint16_t shown = RegisterValue(r);
    // Example: High on 0x12FF works on 0x12, and an increment gives 0x13FF. Low on 0x12FF works on
    // 0xFF, and an increment gives 0x1200, with no carry into the high byte.
    const int shift = part == TRegisterPart::High ? 8 : 0;
    const uint32_t mask = part == TRegisterPart::Whole ? 0xFFFF : 0xFF;
    uint32_t value = (shown >> shift) & mask;
    switch (edit) {
    case TRegisterEdit::Increment: value = (value + 1) & mask; break;
    // Unsigned wrap plus the mask turns 0 − 1 into 0xFF for a half and 0xFFFF for the whole
    // register.
    case TRegisterEdit::Decrement: value = (value - 1) & mask; break;
    case TRegisterEdit::GiveValue: {
        const std::string now = part == TRegisterPart::Whole ? Word(value) : Byte(value);
        const std::optional<QString> answer =
            InputBox(this, QString(), QStringLiteral("Nuevo valor:"), Text(now));
        if (!answer) return;
        const std::optional<int32_t> typed = ParseNumber(answer->toStdString(), base_);
        // The typed value must fit the part, e.g. 0x100 is rejected for a high or low byte.
        if (!typed || *typed < 0 || static_cast<uint32_t>(*typed) > mask) return;
        value = static_cast<uint32_t>(*typed);
        break;
    }
    }
    const uint32_t result = part == TRegisterPart::Whole  ? value
                            : part == TRegisterPart::High ? (value << 8 | (shown & 0xFF))
                                                          : ((shown & 0xFF00) | value);
    SetRegisterValue(r, static_cast<uint16_t>(result));
    RefreshView();
}

void TDebug::FlipFlag(uint8_t bit) {
    // The mask is shifted to bits 8–15 of AF, matching the byte RefreshRegisters tests.
    Z80.AF ^= static_cast<uint32_t>(bit) << 8;
    RefreshView();
}

void TDebug::NextInterruptMode() {
    // Cycles through 0 → 1 → 2 → 0.
    Z80.IM = static_cast<uint8_t>((Z80.IM + 1) % 3);
    RefreshView();
}

void TDebug::FlipIff(int which) {
    // 0 selects IFF1; any other value selects IFF2.
    uint8_t& iff = which == 0 ? Z80.IFF1 : Z80.IFF2;
    iff ^= 1;
    RefreshView();
}
