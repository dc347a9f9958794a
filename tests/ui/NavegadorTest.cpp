// The tape browser: the tree of the inserted tape's blocks, and moving the tape to a block.
#include "ui/Navegador.h"
#include "Cintas/Deck.h"
#include "Cintas/Tzx.h"
#include "Medios/Abrir.h"
#include "WindowFixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Tzx(const std::vector<Bytes>& blocks) {
    // Ten header bytes, then the blocks joined in the order given.
    Bytes t{'Z', 'X', 'T', 'a', 'p', 'e', '!', 0x1A, 1, 20};
    for (const Bytes& b : blocks) t.insert(t.end(), b.begin(), b.end());
    return t;
}
// Blocks are built byte by byte: GCC 12 sees a false overflow in inserting into a short vector.
Bytes Standard(const Bytes& data) {
    // Block 0x10 with its data length in two bytes, low byte first: three bytes give 3, 0.
    Bytes b{0x10, 0xE8, 0x03, uint8_t(data.size()), uint8_t(data.size() >> 8)};
    for (uint8_t byte : data) b.push_back(byte);
    return b;
}
Bytes GroupStart(const std::string& name) {
    // Block 0x21 with a one-byte name length, so names are at most 255 characters.
    Bytes b{0x21, uint8_t(name.size())};
    for (char c : name) b.push_back(uint8_t(c));
    return b;
}

class Navegador : public ::testing::Test {
protected:
    void SetUp() override {
        // Seven blocks, numbered from 1 in file order: 1 group start, 2 data, 3 loop start with
        // count 2, 4 data, 5 loop end, 6 group end, 7 a block whose first byte is 0x7F.
        CurrentTape = MakeTape("t.tzx", TStream(Tzx({GroupStart("Juego"),
                                                     Standard({0xFF, 1, 0xFE}),
                                                     {0x24, 2, 0},
                                                     Standard({0xFF, 2, 0xFD}),
                                                     {0x25},
                                                     {0x22},
                                                     Standard({0x7F, 3, 0x7C})})));
    }
    // The window's tape commands go back to their state without a tape.
    void TearDown() override {
        CurrentTape.reset();
        Host.TapeStateChanged();
    }
};

} // namespace

// The lines take their words from the language file in use (the window tests run in Castellano).
TEST_F(Navegador, GroupsAndLoopsNestTheirBlocks) {
    // The group holds blocks 2, the loop item (block 3) and the group end (6); the loop holds
    // blocks 4 and 5.
    TNavegador browser(TWindowEnvironment::fondo);
    QTreeWidget* tree = browser.Arbol();
    ASSERT_EQ(tree->topLevelItemCount(), 3) << "the header, the group, the last block";
    EXPECT_EQ(tree->topLevelItem(0)->text(0).toStdString(), "Uni\xC3\xB3n de archivos {0009}");
    QTreeWidgetItem* group = tree->topLevelItem(1);
    EXPECT_EQ(group->text(0).toStdString(), "Grupo \"Juego\" {0005}");
    ASSERT_EQ(group->childCount(), 3) << "a block, the loop, the group end";
    EXPECT_EQ(group->child(0)->text(0).toStdString(), "Bloque est\xC3\xA1ndar, Datos {0003}");
    QTreeWidgetItem* loop = group->child(1);
    ASSERT_EQ(loop->childCount(), 2) << "a block and the loop end";
    EXPECT_EQ(loop->child(1)->text(0).toStdString(), "Fin de bucle {0000}");
    EXPECT_EQ(group->child(2)->text(0).toStdString(), "Fin de grupo {0000}");
    // The literal is split because a hex escape takes every following hex digit, and "127" would
    // otherwise be read into it.
    EXPECT_EQ(tree->topLevelItem(2)->text(0).toStdString(), "Bloque est\xC3\xA1ndar, \xC2\xBF"
                                                            "127? {0003}");
    // NumberRole keeps the block's number in file order.
    EXPECT_EQ(tree->topLevelItem(2)->data(0, TNavegador::NumberRole).toInt(), 7);
}

TEST_F(Navegador, ChangingMovesTheTapeToTheSelectedBlock) {
    TNavegador browser(TWindowEnvironment::fondo);
    // Entry takes a block number, so 4 is the data block inside the loop.
    browser.Arbol()->setCurrentItem(browser.Entry(4)); // the block inside the loop
    browser.SpeedButton1Click();
    EXPECT_EQ(browser.result(), QDialog::Accepted);
    EXPECT_EQ(CurrentTape->BlockIndex, 3) << "the player takes block 4 next";
    // The stream is moved to block 4's offset, one entry past BlockIndex.
    EXPECT_EQ(CurrentTape->Stream.Position(), CurrentTape->BlockList[4].Offset);
}

TEST_F(Navegador, OpensAtTheBlockBeingPlayed) {
    // Both the stream and BlockIndex are placed on block 7 before the browser opens.
    CurrentTape->GoToBlock(7);
    CurrentTape->BlockIndex = 7;
    TNavegador browser(TWindowEnvironment::fondo);
    ASSERT_TRUE(browser.Arbol()->currentItem());
    EXPECT_EQ(browser.Arbol()->currentItem()->data(0, TNavegador::NumberRole).toInt(), 7);
}

TEST_F(Navegador, NavegarFollowsTheDeck) {
    // The browse action is enabled only while a tape is inserted, updated whenever
    // TapeStateChanged is called.
    QAction* navegar = TWindowEnvironment::fondo->Acciones()[TCommand::TapeBrowse];
    CurrentTape.reset();
    Host.TapeStateChanged();
    EXPECT_FALSE(navegar->isEnabled());
    CurrentTape = MakeTape("t.tzx", TStream(Tzx({Standard({0xFF, 1, 0xFE})})));
    Host.TapeStateChanged();
    EXPECT_TRUE(navegar->isEnabled());
}
