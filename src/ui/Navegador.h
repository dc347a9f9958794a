// "Navegador de cintas": the inserted tape's block list as a tree (the blocks of a group or a
// loop under its start), one line per block, and the command that moves the tape to the chosen
// block. Shown modally by "Navegar" with the emulation stopped.
//
// An entry's block number is its place in the list in file order, nesting aside: the number
// GoToBlock takes.
#pragma once

#include <QDialog>
#include <QTreeWidget>

class TNavegador : public QDialog {
public:
    explicit TNavegador(QWidget* parent);

    // "Cambiar al bloque seleccionado": puts the tape at the selected block and closes.
    void SpeedButton1Click();
    // The entry with a block number, or nullptr.
    QTreeWidgetItem* Entry(int number) const;
    QTreeWidget* Arbol() const { return arbol_; }

    static constexpr int NumberRole = Qt::UserRole;

private:
    void Fill();

    QTreeWidget* arbol_;
};
