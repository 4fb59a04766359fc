#pragma once

class QComboBox;
class QString;

namespace bingo {

// Names a combo box to assistive tools for what it chooses ("Bingo Game:"),
// where this desktop would name it by its text, which a screen reader then
// says twice; its text stays its value, and a label that names it (its
// buddy) stays its label. Call once, before assistive tools first ask for it.
void nameComboBox(QComboBox* box, const QString& name);

} // namespace bingo
