// The "Monitor" window offscreen: the Z80 tab's marking and listing, stepping and running with
// the run/stop button, breakpoints, register editing, the dump and the hardware tab.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QWheelEvent>
#include <deque>

#include "ULA/Input.h"
#include "ULA/Machine.h"
#include "ULA/MachineState.h"
#include "ULA/Memory.h"
#include "WindowFixture.h"
#include "Z80/Z80.h"
#include "ui/Debug.h"
#include "ui/InputBox.h"

namespace {

// Answers for the input boxes, in order; an empty deque cancels.
std::deque<QString> Answers;
// Holds every caption passed to the input box, including those of cancelled prompts, so a test can
// check which prompt was shown by looking at the first or last entry.
std::vector<QString> Captions;

// Installed as InputBox in SetUp. Each call records the caption and hands out the front answer,
// removing it, so queued answers are used once each and in order. The parent and the other two
// strings are ignored.
std::optional<QString> Answer(QWidget*, const QString& caption, const QString&, const QString&) {
    Captions.push_back(caption);
    if (Answers.empty()) return std::nullopt;
    QString a = Answers.front();
    Answers.pop_front();
    return a;
}

class Monitor : public Window {
protected:
    // Z80Reset comes first and SP is set after it, so every test starts with SP at FF00. The
    // step-over test relies on this to see the CALL's return address popped again.
    void SetUp() override {
        Window::SetUp();
        InputBox = Answer;
        Answers.clear();
        Captions.clear();
        Z80Reset();
        Z80.SP = 0xFF00;
        TStates = 1000;
    }
    void TearDown() override {
        // Breakpoints outlive the window: each test starts without any.
        auto* list = Child<QListWidget>("L_BP");
        // The count is read once and row 0 is removed on each pass, so the list empties from the
        // top. QuitaBreakpoint acts only on the selected row, which is why each pass selects a row
        // first.
        for (int left = list->count(); left > 0; --left) {
            list->setCurrentRow(0);
            monitor().QuitaBreakpoint();
        }
        if (monitor().isVisible()) monitor().reject();
        // AskLine goes back in before the machine reset, so fixtures that follow get that prompt
        // again instead of Answer.
        InputBox = AskLine;
        Machine->MachineReset();
    }
    // Helpers reach the monitor through fondo on every call rather than keeping a pointer, so each
    // test sees the window's current state.
    static TDebug& monitor() { return fondo->Monitor(); }
    template <typename W>
    static W* Child(const char* name) {
        // A missing child fails the current test with its name in the message, but null is still
        // returned to the caller.
        auto* w = monitor().findChild<W*>(QString::fromUtf8(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static QLineEdit* Edit(const char* name) { return Child<QLineEdit>(name); }
    // The colour must match Qt::red exactly. Line edits are checked in the Text role and labels in
    // WindowText.
    static bool Red(QWidget* w, QPalette::ColorRole role) {
        return w->palette().color(role) == QColor(Qt::red);
    }
    static QTreeWidgetItem* Row(int i) { return Child<QTreeWidget>("Lista")->topLevelItem(i); }
    // Places bytes at 8000 and shows the machine there: every showing lists from PC.
    static void Program(std::initializer_list<uint8_t> bytes) {
        // Bytes go in one after another from 8000 upward. The hide and show that follow make the
        // monitor list again from the new PC.
        uint16_t a = 0x8000;
        for (uint8_t b : bytes) PlainWrite(a++, b);
        Z80.PC = 0x8000;
        monitor().hide();
        monitor().show();
    }
};

TEST_F(Monitor, FirstShowingMarksEverythingRedAndListsFromPC) {
    IntEnd = -1;
    Program({0xDD, 0x21, 0x34, 0x12});
    // IntEnd is set to -1 just before the showing, so this equality proves the showing set it.
    EXPECT_EQ(IntEnd, InterruptWindow);
    for (const char* r : {"AF", "BC", "PC", "IR"}) EXPECT_TRUE(Red(Edit(r), QPalette::Text)) << r;
    EXPECT_EQ(Edit("AF")->text(), QStringLiteral("FFFF"));
    EXPECT_EQ(Row(0)->text(0), QStringLiteral("8000"));
    EXPECT_EQ(Row(0)->text(1), QStringLiteral("DD 21 34 12"));
    EXPECT_EQ(Row(0)->text(2), QStringLiteral("LD IX,1234"));
    EXPECT_EQ(Row(0)->foreground(0).color(), QColor(Qt::black)) << "the row at PC";
    EXPECT_EQ(Row(1)->foreground(0).color(), QColor(Qt::blue)) << "rows above PC";
    EXPECT_EQ(Child<QTreeWidget>("Lista")->currentItem(), Row(0));
    EXPECT_EQ(Child<QLabel>("L_Im")->text(), QStringLiteral("Im 0"));
    // Five stack entries are shown.
    EXPECT_EQ(Child<QListWidget>("Pila")->count(), 5);
}

TEST_F(Monitor, MEMPTRRowShowsTheHiddenRegisterWithoutAnEditingMenu) {
    Program({0xC3, 0x34, 0x12}); // JP 1234
    monitor().UnPaso();
    // JP 1234 leaves its target in the hidden register, and the step marks it red like any other
    // change.
    EXPECT_EQ(Edit("MEMPTR")->text(), QStringLiteral("1234"));
    EXPECT_TRUE(Red(Edit("MEMPTR"), QPalette::Text));
    EXPECT_TRUE(Edit("MEMPTR")->isReadOnly());
    // The edit stays on the default menu, unlike the register edits, which open a custom popup.
    EXPECT_EQ(Edit("MEMPTR")->contextMenuPolicy(), Qt::DefaultContextMenu);
}

TEST_F(Monitor, SingleStepsMarkWhatChangedInRed) {
    Program({0x3E, 0x05, 0x04, 0x00}); // LD A,5; INC B; NOP
    monitor().UnPaso();
    monitor().UnPaso();
    // LD A,5 takes two bytes and INC B one, so two steps bring PC from 8000 to 8003.
    EXPECT_EQ(Z80.PC, 0x8002u + 1);
    EXPECT_EQ(Edit("BC")->text(), QStringLiteral("0100"));
    EXPECT_TRUE(Red(Edit("BC"), QPalette::Text));
    EXPECT_FALSE(Red(Edit("DE"), QPalette::Text));
    EXPECT_TRUE(Red(Edit("PC"), QPalette::Text));
    EXPECT_TRUE(Red(Edit("IR"), QPalette::Text)) << "R counts every fetch";
    EXPECT_EQ(Row(0)->text(0), QStringLiteral("8003"));
    monitor().UnPaso(); // NOP: A stays
    // The red marking compares with the previous step only, so BC, which the NOP left alone, loses
    // its red.
    EXPECT_FALSE(Red(Edit("BC"), QPalette::Text));
    EXPECT_EQ(Edit("AF")->text().left(2), QStringLiteral("05"));
}

TEST_F(Monitor, WhileHaltedTheListStartsOnTheHaltInRed) {
    Program({0x76});
    // PC points one past the HALT with Halted set, and the listing still starts back at 8000 on
    // the HALT itself.
    Z80.PC = 0x8001;
    Z80.Halted = 1;
    monitor().hide();
    monitor().show();
    EXPECT_EQ(Row(0)->text(0), QStringLiteral("8000"));
    EXPECT_EQ(Row(0)->text(2), QStringLiteral("HALT"));
    EXPECT_EQ(Row(0)->foreground(0).color(), QColor(Qt::red));
    EXPECT_EQ(Row(1)->foreground(0).color(), QColor(Qt::black));
}

TEST_F(Monitor, TheRunButtonRunsUntilClickedAgain) {
    Program({0x18, 0xFE}); // JR 8000
    auto* button = Child<QToolButton>("E_P");
    bool pressedWhileRunning = false, runningInside = false;
    // The timer fires inside the run that the first click starts, because that click returns only
    // once the run has stopped. The checks made in the lambda therefore see the machine while it
    // is running.
    QTimer::singleShot(100, [&] {
        pressedWhileRunning = button->isChecked();
        runningInside = monitor().DebugRunning();
        button->click();
    });
    button->click();
    EXPECT_TRUE(runningInside);
    EXPECT_TRUE(pressedWhileRunning);
    EXPECT_FALSE(monitor().DebugRunning());
    EXPECT_FALSE(button->isChecked());
    // JR FE jumps back to itself, so wherever the run stops, PC is 8000.
    EXPECT_EQ(Z80.PC, 0x8000u);
    EXPECT_EQ(InDisplay, 0);
    EXPECT_LT(TStates, FrameTStates);
    EXPECT_EQ(monitor().ListStart(), 0x8000);
}

TEST_F(Monitor, ARunStopsAtABreakpointAndStepOverAfterACall) {
    Program({0x3C, 0x18, 0xFD}); // INC A; JR 8000
    // 8001 is the JR, so the run executes INC A and then stops before the jump.
    Answers = {QStringLiteral("8001")};
    monitor().NuevoBreakpoint();
    Child<QToolButton>("E_P")->click();
    EXPECT_EQ(Z80.PC, 0x8001u);
    EXPECT_FALSE(Child<QToolButton>("E_P")->isChecked());

    Program({0xCD, 0x00, 0x90}); // CALL 9000
    PlainWrite(0x9000, 0xC9);
    monitor().hide();
    monitor().show(); // breakpoints go with the window
    // The breakpoint at 8001 falls inside the three CALL bytes and is never reached as a PC.
    // Step-over runs the RET at 9000 and stops at 8003, with SP back at FF00.
    monitor().InstruccionSiguiente();
    EXPECT_EQ(Z80.PC, 0x8003u);
    EXPECT_EQ(Z80.SP, 0xFF00u);
}

TEST_F(Monitor, BreakpointsStayWhileTheProgramRunsWithTheMonitorClosed) {
    monitor().show();
    Answers = {QStringLiteral("1234")};
    monitor().NuevoBreakpoint();
    StartEmulation();
    QTest::qWait(50);
    StopEmulation();
    monitor().show();
    EXPECT_EQ(monitor().Breakpoints().Count, 1);
    ASSERT_EQ(Child<QListWidget>("L_BP")->count(), 1);
    EXPECT_EQ(Child<QListWidget>("L_BP")->item(0)->text(), QStringLiteral("1234"));
    Child<QListWidget>("L_BP")->setCurrentRow(0);
    monitor().QuitaBreakpoint();
    // Removing the breakpoint here leaves TearDown nothing to clear.
    EXPECT_EQ(monitor().Breakpoints().Count, 0);
}

TEST_F(Monitor, RunToTheSelectedRow) {
    // Rows 0 to 2 are the NOPs at 8000, 8001 and 8002. The JR FB at 8003 goes back to 8000,
    // because 8005 - 5 = 8000.
    Program({0x00, 0x00, 0x00, 0x18, 0xFB});
    Child<QTreeWidget>("Lista")->setCurrentItem(Row(2));
    monitor().IrHastaSeleccionada();
    EXPECT_EQ(Z80.PC, 0x8002u);
}

TEST_F(Monitor, MovingTheListing) {
    Program({0xDD, 0x21, 0x34, 0x12, 0x00});
    // LD IX,1234 is four bytes long, so one instruction down puts 8004 at the top.
    monitor().UnaInstruccionAbajo();
    EXPECT_EQ(Row(0)->text(0), QStringLiteral("8004"));
    monitor().UnByteArriba();
    EXPECT_EQ(Row(0)->text(0), QStringLiteral("8003"));
    // The three refused entries are 10000, which needs more than 16 bits, x, which is not hex, and
    // an empty string. None of them moves the listing.
    for (const char* refused : {"10000", "x", ""}) {
        Answers = {QString::fromLatin1(refused)};
        monitor().FijarDireccion();
        EXPECT_EQ(monitor().ListStart(), 0x8003) << refused;
    }
    EXPECT_EQ(Captions.back(), QStringLiteral("Nueva dirección a desensamblar:"));
    Answers = {QStringLiteral("0")};
    monitor().FijarDireccion();
    // One byte up from 0 wraps round to FFFF.
    monitor().UnByteArriba();
    EXPECT_EQ(Row(0)->text(0), QStringLiteral("FFFF"));
}

TEST_F(Monitor, TenBreakpointsAtMostAndRemovingTheFirstOfThree) {
    monitor().show();
    auto* list = Child<QListWidget>("L_BP");
    auto* plus = Child<QPushButton>("BP_Mas");
    auto* minus = Child<QPushButton>("BP_Menos");
    // Of the five answers, "nope" is dropped and 12345 is kept, which leaves four entries.
    for (const char* a : {"1000", "nope", "2000", "3000", "12345"}) {
        Answers = {QString::fromLatin1(a)};
        plus->click();
    }
    EXPECT_EQ(Captions.front(), QStringLiteral("Nuevo Breakpoint"));
    ASSERT_EQ(list->count(), 4) << "bad text is refused silently";
    EXPECT_EQ(list->item(3)->text(), QStringLiteral("12345")) << "never matches, shown as typed";
    // Nothing is selected here, so this call removes nothing and the count stays at four.
    monitor().QuitaBreakpoint(); // nothing selected
    list->setCurrentRow(3);
    monitor().QuitaBreakpoint();
    ASSERT_EQ(list->count(), 3);
    // Removal through the method leaves the minus button off. Only a click on an item enables it.
    EXPECT_FALSE(minus->isEnabled());
    list->setCurrentRow(0);
    emit list->itemClicked(list->item(0));
    ASSERT_TRUE(minus->isEnabled());
    minus->click();
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("2000"));
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("3000"));
    EXPECT_FALSE(minus->isEnabled());
    // Two entries remain, and the answers 40 to 48 are added until the limit. The last check shows
    // that plus turns off once the count reaches MaxBreakpoints.
    for (int i = 0; i < 9; ++i) {
        Answers = {QStringLiteral("4%1").arg(i)};
        plus->click();
    }
    EXPECT_EQ(monitor().Breakpoints().Count, MaxBreakpoints);
    EXPECT_FALSE(plus->isEnabled());
}

TEST_F(Monitor, RegisterEditsRoundTripAndRefuseBadValues) {
    monitor().show();
    Answers = {QStringLiteral("1281")};
    monitor().EditRegister(TRegister::IR, TRegisterPart::Whole, TRegisterEdit::GiveValue);
    // 1281 splits into I = 12 and R = 81, and R7 takes the 81 as well.
    EXPECT_EQ(Z80.I, 0x12);
    EXPECT_EQ(Z80.R, 0x81);
    EXPECT_EQ(Z80.R7, 0x81);
    EXPECT_EQ(Edit("IR")->text(), QStringLiteral("1281"));

    // The shown low byte is 7F with bit 7 taken from R7 (81), which gives FF. Adding 1 wraps it to
    // 00 in both R and R7, and nothing carries into I.
    Z80.R = 0x7F; // shown low byte: bit 7 from R7
    monitor().EditRegister(TRegister::IR, TRegisterPart::Low, TRegisterEdit::Increment);
    EXPECT_EQ(Z80.R, 0x00);
    EXPECT_EQ(Z80.R7, 0x00);
    EXPECT_EQ(Z80.I, 0x12);

    Z80.AF = 0x44FF;
    // The three refused values are 100, which is over a byte, FG, which is not hex, and -1, which
    // is negative.
    for (const char* bad : {"100", "FG", "-1"}) {
        Answers = {QString::fromLatin1(bad)};
        monitor().EditRegister(TRegister::AF, TRegisterPart::High, TRegisterEdit::GiveValue);
        EXPECT_EQ(Z80.AF, 0x44FFu) << bad;
    }
    Answers = {QStringLiteral("7F")};
    monitor().EditRegister(TRegister::AF, TRegisterPart::High, TRegisterEdit::GiveValue);
    // AF keeps F in its high byte. Writing 7F into the shown high byte A therefore changes the low
    // byte, and the decrement below turns 44 into 43 in the stored high byte.
    EXPECT_EQ(Z80.AF, 0x447Fu) << "A is the high byte shown";
    monitor().EditRegister(TRegister::AF, TRegisterPart::Low, TRegisterEdit::Decrement);
    EXPECT_EQ(Z80.AF, 0x437Fu);

    Z80.PC = 0;
    monitor().EditRegister(TRegister::PC, TRegisterPart::Whole, TRegisterEdit::Decrement);
    // A decrement from 0 wraps the whole word to FFFF.
    EXPECT_EQ(Z80.PC, 0xFFFFu);
    monitor().EditRegister(TRegister::PC, TRegisterPart::High, TRegisterEdit::Increment);
    // FF + 1 wraps the high byte to 00 without touching the low byte, so FFFF becomes 00FF.
    EXPECT_EQ(Z80.PC, 0x00FFu);
}

// The popup works on the edit it was opened on: "Reg.H", "+1" on BC.
TEST_F(Monitor, ThePopupActsOnItsEdit) {
    monitor().show();
    Z80.BC = 0x12FF;
    // The emit below returns only after the popup closes, so this timer runs while the popup is
    // open. It picks "+1" under "Reg.H" and then closes the popup itself.
    QTimer::singleShot(50, [] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->objectName(), QStringLiteral("PUM"));
        for (QAction* sub : popup->actions())
            if (sub->text() == QStringLiteral("Reg.H"))
                for (QAction* a : sub->menu()->actions())
                    if (a->text() == QStringLiteral("+1")) a->trigger();
        popup->close();
    });
    QLineEdit* bc = Edit("BC");
    emit bc->customContextMenuRequested(QPoint(5, 5));
    EXPECT_EQ(Z80.BC, 0x13FFu);
    EXPECT_EQ(bc->text(), QStringLiteral("13FF"));
}

TEST_F(Monitor, FlagsInterruptModeAndFlipFlops) {
    monitor().show();
    Z80.AF = 0x0000;
    auto* carry = Child<QLabel>("C");
    QTest::mouseDClick(carry, Qt::LeftButton);
    // With AF at 0000, the carry double-click sets the stored high byte to 01, which is where F
    // sits.
    EXPECT_EQ(Z80.AF, 0x0100u);
    EXPECT_EQ(carry->palette().color(QPalette::WindowText),
              monitor().palette().color(QPalette::Active, QPalette::WindowText));
    EXPECT_EQ(Child<QLabel>("Z")->palette().color(QPalette::WindowText),
              monitor().palette().color(QPalette::Disabled, QPalette::WindowText));
    // Starting from Im 0, each double-click moves the mode on by one: 1, 2 and back to 0.
    for (int expected : {1, 2, 0}) {
        QTest::mouseDClick(Child<QLabel>("L_Im"), Qt::LeftButton);
        EXPECT_EQ(Z80.IM, expected);
    }
    QTest::mouseDClick(Child<QLabel>("Iff 1"), Qt::LeftButton);
    EXPECT_EQ(Z80.IFF2, 1);
    EXPECT_EQ(Z80.IFF1, 0);
}

TEST_F(Monitor, DecimalFormats) {
    Program({0x18, 0xFE});
    // With hex off, the answer 32768 below is read as decimal, that is 8000 hex.
    Child<QCheckBox>("Hexadecimal")->setChecked(false);
    Answers = {QStringLiteral("32768")};
    monitor().FijarDireccion();
    EXPECT_EQ(Row(0)->text(0), QStringLiteral("32768"));
    // The bytes 18 and FE appear as three-digit decimals.
    EXPECT_EQ(Row(0)->text(1), QStringLiteral("024 254"));
    EXPECT_EQ(Row(0)->text(2), QStringLiteral("JR 32768"));
    EXPECT_EQ(Edit("PC")->text(), QStringLiteral("32768"));
    Child<QCheckBox>("Hexadecimal")->setChecked(true);
    // Switching back to hex redraws the PC edit at once, without a step.
    EXPECT_EQ(Edit("PC")->text(), QStringLiteral("8000"));
}

TEST_F(Monitor, TheDumpJumpsToAnAddressAndEditsEvenROM) {
    monitor().show();
    auto* grid = Child<QTableWidget>("Mem_SG");
    auto* scroll = Child<QScrollBar>("Mem_SB");
    // The dump has eight bytes per row, so the last row starts at 8176 × 8 = 65408, which is FF80.
    EXPECT_EQ(scroll->maximum(), 8176);
    Answers = {QStringLiteral("FF88")};
    monitor().VolcarDesde();
    EXPECT_EQ(scroll->value(), 8176);
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("FF80"));
    // FF88 sits in the row below FF80, at offset 0, which is column 1 because column 0 holds the
    // address.
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->currentColumn(), 1);
    Answers = {QStringLiteral("0003")};
    monitor().VolcarDesde();
    EXPECT_EQ(scroll->value(), 0);
    // Address 0003 is in row 0 at offset 3, which is column 4.
    EXPECT_EQ(grid->currentColumn(), 4);
    // The ROM byte is saved first because the edit below writes into ROM bank 0, and it is put
    // back afterwards.
    const uint8_t rom = RomBanks[0][3];
    Answers = {QStringLiteral("41")};
    QTest::mouseRelease(grid->viewport(), Qt::RightButton, {},
                        grid->visualItemRect(grid->item(0, 4)).center());
    EXPECT_EQ(PlainRead(3), 0x41);
    EXPECT_EQ(grid->item(0, 4)->text(), QStringLiteral("41"));
    // The character column shows 41 as 'A' at its fourth position.
    EXPECT_EQ(grid->item(0, 9)->text().at(3), QChar('A'));
    Answers = {QStringLiteral("1FF")};
    monitor().EditByte(0, 4);
    // 1FF does not fit in a byte, so the byte stays 41.
    EXPECT_EQ(PlainRead(3), 0x41) << "out of range";
    RomBanks[0][3] = rom;
    const QPointF inside(10, 10);
    QWheelEvent down(inside, grid->viewport()->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(grid->viewport(), &down);
    // A negative wheel delta scrolls the dump forward, and the top address is then the scroll
    // value times eight.
    EXPECT_GT(scroll->value(), 0) << "the wheel moves the dump";
    EXPECT_EQ(grid->item(0, 0)->text(),
              QString::fromStdString(FormatWord(scroll->value() * 8, TNumberBase::Hexadecimal)));
}

TEST_F(Monitor, TheHardwareTabShowsPortsAndTheMemoryMap) {
    monitor().show();
    PortFE = 0x17;
    monitor().RefreshView();
    // The port shown in binary: 17 hex is 00010111.
    EXPECT_EQ(Child<QLabel>("$FE:")->text(), QStringLiteral("00010111"));
    EXPECT_TRUE(Red(Child<QLabel>("$FE:"), QPalette::WindowText));
    EXPECT_EQ(Child<QLabel>("Slot0")->text(), QStringLiteral("ROM#0"));
    EXPECT_EQ(Child<QLabel>("Slot1")->text(), QStringLiteral("RAM#5"));
    EXPECT_EQ(Child<QLabel>("Slot3")->text(), QStringLiteral("RAM#0"));
    monitor().RefreshView();
    // The red marks only the refresh in which the value changed, so a second refresh with no
    // change clears it.
    EXPECT_FALSE(Red(Child<QLabel>("$FE:"), QPalette::WindowText));
    PortFE = 0;
}

TEST_F(Monitor, Vampir0PassesKeysToTheMachine) {
    monitor().show();
    auto* catcher = Child<QComboBox>("Vampir0");
    QTest::keyPress(catcher, Qt::Key_A);
    // The key matrix is active low: pressing A clears bit 0 of row 1 and releasing it sets the bit
    // again.
    EXPECT_EQ(KeyMatrix[1] & 1, 0) << "A is down";
    QTest::keyRelease(catcher, Qt::Key_A);
    EXPECT_EQ(KeyMatrix[1] & 1, 1);
}

TEST_F(Monitor, TheDebugCommandShowsItModallyWithTheEmulationPaused) {
    fondo->Arrancar();
    ASSERT_EQ(Running, 1);
    bool modal = false;
    // The monitor runs modal, so the check has to happen inside its loop, where it sees the
    // emulation paused before the timer rejects it.
    QTimer::singleShot(50, [&] {
        modal = QApplication::activeModalWidget() == &monitor();
        EXPECT_EQ(Running, 0);
        monitor().reject();
    });
    Action("Em_Debug")->trigger();
    EXPECT_TRUE(modal);
    // The emulation does not start again the moment the dialog closes. It resumes only after
    // Settle lets the program go idle.
    EXPECT_EQ(ResumePending, 1);
    Settle();
    EXPECT_EQ(Running, 1) << "resumed once idle";
    fondo->Arrancar();
}

} // namespace
