#pragma once

#include <QWidget>

#include <array>
#include <vector>

#include "board/boardstate.h"

class QLabel;

namespace bingo {

// The game board's list of standings: a row per registered card, best first,
// with how far it is from the bingo game and from the jackpot game; a card
// one call away stands out, and its numbers waited on show on a line of their own.
class StandingsGrid : public QWidget {
public:
    explicit StandingsGrid(QWidget* parent = nullptr);

    // Shows the standings; rows beyond them are hidden.
    void display(const std::vector<StandingLine>& standings);
    // Narrower standing columns, for the board's compact form.
    void setCompact(bool compact);

private:
    struct Row {
        QLabel* card = nullptr;
        QLabel* bingo = nullptr;
        QLabel* jackpot = nullptr;
    };

    QLabel* header_ = nullptr;
    std::array<Row, kCardCount> rows_;
};

} // namespace bingo
