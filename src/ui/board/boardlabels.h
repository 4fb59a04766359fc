#pragma once

#include <QColor>
#include <QString>

#include <string>

class QLabel;
class QWidget;

namespace bingo {

// The labels of the game board. The board shows the host's words and the
// games it announced: every label shows its text as written, never read as
// markup (no image, no link).

// A plain-text label named `name`, bold or not.
QLabel* boardLabel(QWidget* parent, const char* name, bool bold = false);
// A bold plain-text heading.
QLabel* boardHeading(QWidget* parent, const QString& text);
// Stands the label out on the colour, bold with dark text; off, it follows the theme again.
void setBack(QLabel* label, const QColor& colour, bool on);
// A text of the board's state (UTF-8) for a label.
QString fromCard(const std::string& text);

} // namespace bingo
