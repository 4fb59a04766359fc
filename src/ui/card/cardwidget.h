#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

#include "model/marking.h"

class QPainter;

namespace bingo {

class CardModel;

// One card: its row of B I N G O letters over its 25 cells, drawn as one
// widget. It keeps no number and no mark: every paint asks the model, so
// whatever the model holds is what the player sees. Cells are 17 pixels
// square at a 16-pixel pitch, so that neighbours share a border.
// From the keyboard: a cursor frames one cell while the card has the focus
// and the player uses keys; Space is a click on that cell, and an arrow key
// asks the window where the cursor goes. Assistive tools see each cell as
// an item of its own ("Card 1, row 3, B 12, marked").
// A cell the card waits on, one call from completing the selected game or
// jackpot (CardModel::waitedCells), is framed in black inside its border,
// open at the corners, as the model has it at each paint.
class CardWidget : public QWidget {
    Q_OBJECT

public:
    static constexpr int kPitch = 16;
    static constexpr int kCellSize = 17;

    // card 1..10; leftAligned: the look of the bottom row of cards.
    // numberFont draws the cells, letterFont the letter row.
    CardWidget(CardModel& model, int card, bool leftAligned, const QFont& numberFont, const QFont& letterFont,
               QWidget* parent);

    int card() const { return card_; }

    QRect cellRect(int cell) const;     // cell 1..25, in this widget's coordinates
    // Where a cell's number is drawn within the cell.
    static QRect textRect(const QRect& cell) { return cell.adjusted(2, 1, -1, -1); }
    QRect letterRect(int column) const; // column 0..4, over its cells
    int cellAt(QPoint point) const;     // 0: no cell there

    QString text(int cell) const;       // the cell's number
    QColor backColour(int cell) const;  // the cell's mark
    QColor textColour(int cell) const;
    Qt::Alignment alignment(int cell) const;
    const QFont& numberFont() const { return numberFont_; }
    const QFont& letterFont() const { return letterFont_; }

    // Repaints one cell and tells assistive tools that it changed; with it any
    // cell the card has come to wait on, or no longer waits on.
    void updateCell(int cell);
    // After a change that may change the cells the card waits on (its
    // registration, the selected games, claims held): repaints and tells of those that did.
    void updateWaiting();
    // Whether the card waits on the cell (see CardModel::waitedCells).
    bool isWaitedOn(int cell) const;

    // What the player is told of a cell: "Card 1, row 3, B 12, marked".
    QString cellName(int cell) const;
    bool isMarked(int cell) const;

    // The cell the keyboard cursor is on, 1..25 (cell 1 until moved).
    int cursorCell() const { return cursorCell_; }
    void setCursorCell(int cell);
    // True while the cursor shows: the card has the focus and the player uses keys.
    bool showsCursor() const;

    // A click on a cell, as the mouse or an assistive tool gives it.
    void clickCell(int cell) { emit clicked(card_, cell); }

signals:
    // A press and release on the same cell, or Space on the cursor's cell.
    void clicked(int card, int cell);
    // An arrow key (Qt::Key_Left .. Qt::Key_Down) with the cursor on `cell`.
    void arrowPressed(int card, int cell, int key);
    // The second press of a double click; the click before it has already gone out.
    void doubleClicked(int card, int cell);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The frame of a cell the card waits on.
    static void waitedFrame(QPainter& painter, const QRect& cell);
    // Repaints the cells and those whose waiting changed, and tells assistive tools of their names.
    void tellChanged(Marking cells);
    void updateCursor();
    // Tells assistive tools that the cursor's cell has the focus, unless they know it already.
    void tellFocus();

    CardModel& model_;
    int card_;
    bool leftAligned_;
    QFont numberFont_;
    QFont letterFont_;
    int pressedCell_ = 0; // the cell a left press went down on
    int cursorCell_ = 1;
    bool keyboardInUse_ = false; // the cursor shows only to a player using keys
    int toldCell_ = 0;           // the cell assistive tools were last told has the focus; 0: none
    // The cells assistive tools were last told the card waits on, to tell
    // them of those that change; the paint asks the model.
    Marking toldWaiting_ = 0;
};

// The model's 0xBBGGRR colour value as a colour.
QColor colourFromBgr(int bgr);

} // namespace bingo
