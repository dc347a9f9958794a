/*
 * Each binding method appends a pair of closures to enlaces_: one writes the settings field into
 * the control, the other reads the control back into the field. Show and Take run every pair in
 * the order the bindings were added, against the one TAjustes given.
 */
#include "ui/Enlaces.h"

#include <QAbstractButton>

void TEnlaces::Check(QCheckBox* box, bool TAjustes::*field) {
    enlaces_.push_back({[=](const TAjustes& a) { box->setChecked(a.*field); },
                        [=](TAjustes& a) { a.*field = box->isChecked(); }});
}

void TEnlaces::Choice(QButtonGroup* group, int TAjustes::*field) {
    enlaces_.push_back({[=](const TAjustes& a) {
                            if (QAbstractButton* b = group->button(a.*field)) b->setChecked(true);
                        },
                        [=](TAjustes& a) {
                            // checkedId is -1 when no button is checked; the field then keeps its
                            // value.
                            if (group->checkedId() >= 0) a.*field = group->checkedId();
                        }});
}

void TEnlaces::Choice(QButtonGroup* group, bool TAjustes::*field) {
    // false checks id 0 and true checks id 1; Take reads any other checked id, or none, as false.
    enlaces_.push_back({[=](const TAjustes& a) { group->button(a.*field ? 1 : 0)->setChecked(true); },
                        [=](TAjustes& a) { a.*field = group->checkedId() == 1; }});
}

void TEnlaces::Number(QSpinBox* spin, int TAjustes::*field) {
    enlaces_.push_back({[=](const TAjustes& a) { spin->setValue(a.*field); },
                        [=](TAjustes& a) { a.*field = spin->value(); }});
}

void TEnlaces::List(QComboBox* list, int TAjustes::*field) {
    enlaces_.push_back({[=](const TAjustes& a) { list->setCurrentIndex(a.*field); },
                        [=](TAjustes& a) {
                            // currentIndex is -1 for an empty list or no selection; the field then
                            // keeps its value.
                            if (list->currentIndex() >= 0) a.*field = list->currentIndex();
                        }});
}

void TEnlaces::Text(QLineEdit* line, std::string TAjustes::*field) {
    enlaces_.push_back({[=](const TAjustes& a) { line->setText(QString::fromStdString(a.*field)); },
                        [=](TAjustes& a) { a.*field = line->text().toStdString(); }});
}

void TEnlaces::Show(const TAjustes& ajustes) const {
    for (const TEnlace& e : enlaces_) e.show(ajustes);
}

void TEnlaces::Take(TAjustes& ajustes) const {
    for (const TEnlace& e : enlaces_) e.take(ajustes);
}
