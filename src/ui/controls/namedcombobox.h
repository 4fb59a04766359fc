#pragma once

#include <QComboBox>

class QString;

namespace bingo {

// Names a combo box to assistive tools for what it chooses ("Bingo Game:"),
// where this desktop would name it by its text, which a screen reader then
// says twice; its text stays its value, and a label that names it (its
// buddy) stays its label. Call once, before assistive tools first ask for
// it. The box must be of a class of its own (GameSelector, NamedComboBox):
// of a plain QComboBox, Qt's own description is asked first.
void nameComboBox(QComboBox* box, const QString& name);

// A combo box of a class of its own, named for what it chooses (see nameComboBox).
class NamedComboBox : public QComboBox {
    Q_OBJECT

public:
    NamedComboBox(const QString& name, QWidget* parent);
};

} // namespace bingo
