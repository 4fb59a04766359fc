#pragma once

#include <QStringList>
#include <QWidget>

#include <array>
#include <vector>

#include "board/boardstate.h"
#include "ui/board/cursortable.h"

class QLabel;

namespace bingo {

// The game board's list of standings: a row per registered card, best first,
// with how far it is from the bingo game and from the jackpot game; a card
// one call away stands out, and its numbers waited on show on a line of their own.
// The keyboard reads it a row at a time, each row said whole
// ("Card 1: bingo 4 to go; jackpot 6 to go"); the cursor keeps to its card
// as the cards change places.
class StandingsGrid : public CursorTable {
    Q_OBJECT

public:
    explicit StandingsGrid(QWidget* parent = nullptr);

    // Shows the standings; rows beyond them are hidden.
    void display(const std::vector<StandingLine>& standings);
    // Narrower standing columns, for the board's compact form.
    void setCompact(bool compact);

    // What assistive tools read: the heading, and each row shown, said whole.
    QString heading() const;
    int rows() const { return static_cast<int>(spoken_.size()); }
    QString rowText(int row) const { return spoken_.value(row); }
    int cardAt(int row) const;
    QRect rowRect(int row) const; // in this widget's coordinates

protected:
    void paintEvent(QPaintEvent* event) override;
    QRect cursorRect(int index) const override { return rowRect(index); }
    // Reached by the keyboard, the closest card first.
    int cursorStart() const override { return 0; }

private:
    struct Row {
        QLabel* card = nullptr;
        QLabel* bingo = nullptr;
        QLabel* jackpot = nullptr;
    };

    QLabel* header_ = nullptr;
    std::array<Row, kCardCount> rows_;
    std::vector<int> cards_; // the card on each row shown
    QStringList spoken_;     // each row shown, said whole
};

} // namespace bingo
