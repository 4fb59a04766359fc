#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

namespace bingo {

class CardModel;

// One card: its row of B I N G O letters over its 25 cells, drawn as one
// widget. It keeps no number and no mark: every paint asks the model, so
// whatever the model holds is what the player sees. Cells are 17 pixels
// square at a 16-pixel pitch, so that neighbours share a border.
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
    QRect letterRect(int column) const; // column 0..4, over its cells
    int cellAt(QPoint point) const;     // 0: no cell there

    QString text(int cell) const;       // the cell's number
    QColor backColour(int cell) const;  // the cell's mark
    QColor textColour(int cell) const;
    Qt::Alignment alignment(int cell) const;
    const QFont& numberFont() const { return numberFont_; }
    const QFont& letterFont() const { return letterFont_; }

    // Repaints one cell.
    void updateCell(int cell) { update(cellRect(cell)); }

signals:
    // A press and release on the same cell.
    void clicked(int card, int cell);
    // The second press of a double click; the click before it has already gone out.
    void doubleClicked(int card, int cell);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    CardModel& model_;
    int card_;
    bool leftAligned_;
    QFont numberFont_;
    QFont letterFont_;
    int pressedCell_ = 0; // the cell a left press went down on
};

// The model's 0xBBGGRR colour value as a colour.
QColor colourFromBgr(int bgr);

} // namespace bingo
