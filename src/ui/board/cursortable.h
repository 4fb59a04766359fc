#pragma once

#include <QRect>
#include <QWidget>

class QPainter;

namespace bingo {

// A table the board draws as one widget (the standings, the called numbers,
// a game's picture), read by the keyboard a cell at a time; cells go row by
// row from 0. The arrow keys move its cursor a cell at a time and stop at
// the edges; Home and End go to the row's ends, with Ctrl (or in a table of
// one column) to the table's; a click puts the cursor on its cell. Each move,
// and the table taking the focus, tells assistive tools that the cell
// reached has the focus, as a list tells of its current item; the table
// itself is never re-made, so a screen reader reading it keeps its place.
// The cursor is the table's focus frame.
class CursorTable : public QWidget {
    Q_OBJECT

public:
    CursorTable(int columns, int cells, QWidget* parent = nullptr);

    int cursorIndex() const { return cell_; } // the cell the cursor stands on, from 0

protected:
    // A cell's rectangle in the table's coordinates.
    virtual QRect cursorRect(int index) const = 0;
    // Where the cursor starts when the keyboard brings the focus here: the
    // latest call, the closest card; -1 keeps its place.
    virtual int cursorStart() const { return -1; }

    // How many cells the table has now; the cursor goes to `at` when that is
    // one of them, else stays where it is, within them.
    void setCells(int cells, int at = -1);
    // Draws the cursor round its cell while the table has the focus, in the colours of the window's focus frame.
    void paintCursor(QPainter& painter) const;

    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Puts the cursor on `cell` (clamped), repaints, and tells of it while the table has the focus.
    void moveTo(int cell);
    // The cursor's keys move it; true when the key was one of them.
    bool moveByKey(const QKeyEvent* event);
    void repaintCursor();
    void tell();

    int columns_;
    int cells_;
    int cell_ = 0;
    int told_ = -1; // the cell last told of while the table has had the focus
};

} // namespace bingo
