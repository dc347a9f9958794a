// TEnlaces: the options dialog's controls bound to settings. Each binding knows how to show its
// setting in the control and how to take the control's value back, so the pages hold no copy
// code: Show fills every control from a TAjustes, Take copies every control into one.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <functional>
#include <string>
#include <vector>

#include "ui/Ajustes.h"

class TEnlaces {
public:
    void Check(QCheckBox* box, bool TAjustes::*field);
    // A radio group: the checked button's id is the value (for a boolean, ids 0 and 1).
    void Choice(QButtonGroup* group, int TAjustes::*field);
    void Choice(QButtonGroup* group, bool TAjustes::*field);
    void Number(QSpinBox* spin, int TAjustes::*field);
    void List(QComboBox* list, int TAjustes::*field);
    void Text(QLineEdit* line, std::string TAjustes::*field);

    void Show(const TAjustes& ajustes) const;
    void Take(TAjustes& ajustes) const;

private:
    struct TEnlace {
        std::function<void(const TAjustes&)> show;
        std::function<void(TAjustes&)> take;
    };
    std::vector<TEnlace> enlaces_;
};
