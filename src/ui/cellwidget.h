#pragma once

#include <QColor>
#include <QWidget>

namespace bingo {

class CardModel;

// One cell of a card. It keeps no number and no mark: every paint asks the
// model, so whatever the model holds is what the player sees.
class CellWidget : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text)
    Q_PROPERTY(QColor backColour READ backColour)
    Q_PROPERTY(QColor textColour READ textColour)

public:
    // card 1..10, cell 1..25; leftAligned: the look of the bottom row of cards.
    CellWidget(CardModel& model, int card, int cell, bool leftAligned, QWidget* parent);

    int card() const { return card_; }
    int cell() const { return cell_; }

    QString text() const;       // the cell's number
    QColor backColour() const;  // the cell's mark
    QColor textColour() const;
    Qt::Alignment alignment() const;

signals:
    // A press and release on the cell.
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
    int cell_;
    bool leftAligned_;
    bool pressed_ = false;
};

// The model's 0xBBGGRR colour value as a colour.
QColor colourFromBgr(int bgr);

} // namespace bingo
