#pragma once

#include <QWidget>

#include <functional>
#include <vector>

#include "board/boardstate.h"

class QLabel;
class QPushButton;

namespace bingo {

class PatternView;

// One game's panel on the game board: its title, its picture, the steps
// through the arrangements it lists ("<", "3 of 12", ">"), the rule of a game
// that lists none, and how far the card is from it. Its controls are named
// from `prefix` ("bingoTitle", "bingoNext", ...).
class GamePanel : public QWidget {
public:
    // `step` is told of a click on "<" (-1) or ">" (+1).
    GamePanel(const char* prefix, std::function<void(int by)> step, QWidget* parent = nullptr);

    void display(const PatternPicture& picture);
    PatternView* picture() const { return picture_; }
    // What Tab reaches in the panel, in order: the picture, then "<" and ">".
    std::vector<QWidget*> tabStops() const;

private:
    QLabel* title_ = nullptr;
    PatternView* picture_ = nullptr;
    QPushButton* previous_ = nullptr;
    QLabel* position_ = nullptr;
    QPushButton* next_ = nullptr;
    QLabel* rule_ = nullptr;
    QLabel* caption_ = nullptr;
};

} // namespace bingo
