#pragma once

#include <QRect>

#include <functional>

class QFocusEvent;
class QKeyEvent;
class QPainter;
class QWidget;

namespace bingo {

// The keyboard's place in a table the board draws as one widget (the
// standings, the called numbers, a game's picture), cells row by row from 0.
// The arrow keys move it a cell at a time and stop at the edges; Home and End
// go to the row's ends, with Ctrl (or in a table of one column) to the table's. Each move, and the table
// taking the focus, tells assistive tools that the cell reached has the
// focus, as a list tells of its current item; the table itself is never
// re-made, so a screen reader reading it keeps its place.
class GridCursor {
public:
    // `rectOf` gives a cell's rectangle in the table's coordinates, to repaint it.
    GridCursor(QWidget* table, int columns, std::function<QRect(int cell)> rectOf);

    int cell() const { return cell_; }
    // How many cells the table has now; the cursor goes to `at` when that is
    // one of them, else stays where it is, within them.
    void setCells(int cells, int at = -1);
    // Puts the cursor on `cell` (clamped), repaints, and tells of it while the table has the focus.
    void moveTo(int cell);
    // The cursor's keys move it; true when the key was one of them.
    bool keyPress(const QKeyEvent* event);
    // The table took the focus: once the toolkit has told of the table, the
    // cursor's cell is told of. Reached by the keyboard, the cursor starts on
    // `startAt` when that is a cell (the latest call, the card's place).
    void focusIn(const QFocusEvent* event, int startAt = -1);
    void focusOut();
    // Whether the cursor is drawn: while the table has the focus.
    bool shown() const;

    // Draws the cursor round its cell while it is shown, in the colours of the window's focus frame.
    void paint(QPainter& painter) const;

private:
    void tell();

    QWidget* table_;
    int columns_;
    std::function<QRect(int)> rectOf_;
    int cells_ = 0;
    int cell_ = 0;
    int told_ = -1; // the cell last told of while the table has had the focus
};

} // namespace bingo
