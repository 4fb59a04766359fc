#pragma once

class QWidget;

namespace bingo {

// Keeps a control that no player ever sees away from assistive tools (screen
// readers): it is not among its parent's children there, it reports itself
// invisible, and it has no action to press. The control keeps working for
// the program itself. Call before the window is first shown.
void hideFromAssistiveTools(QWidget* control);

// Whether a child control lies wholly outside its parent, as the cards of a
// row the window does not show lie below its bottom edge.
bool outOfView(const QWidget* control);

} // namespace bingo
