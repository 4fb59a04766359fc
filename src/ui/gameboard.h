#pragma once

#include <QWidget>

#include <array>
#include <functional>

#include "board/boardpresenter.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace bingo {

class BoardPreferences;
class NumberBoard;
class PatternView;

// What the board does beyond showing; an unset one does nothing.
struct GameBoardActions {
    std::function<void()> clearCardsOnly; // "Clear Cards Only": the full clear that keeps the numbers
    std::function<void()> beep;           // a short sound
    // A desktop notification; true when it went out.
    std::function<bool(const QString& summary, const QString& body)> notify;
    // Whether a window of the program (the card's, the board) is the active window; by default asks Qt.
    std::function<bool()> programActive;
    std::function<void(bool open)> openChanged; // the board was opened or closed
    // Tells assistive tools at once of what the player should hear, open or closed.
    std::function<void(const QString& text)> announce;
};

// The "Game Board" window beside the card: the game under way and what to do
// next, the selected games' pictures, every registered card's numbers to go,
// the numbers called in this game and the host's last words with the
// player's claims. It shows the presenter's state and sounds its alerts while
// it is open; it changes nothing but through its actions. Open or closed,
// where it stands and its two switches are kept in the preferences.
class GameBoard : public QWidget {
    Q_OBJECT

public:
    GameBoard(BoardPresenter& presenter, BoardPreferences& preferences, GameBoardActions actions,
              QWidget* parent = nullptr);
    ~GameBoard() override;

    // Recomputes the presenter's state; while open, shows it and sounds what it tells of.
    void refresh();
    // Opens or closes the board as the player asks, and remembers it.
    void setOpen(bool open);
    // Opens the board at start-up when it was open at the end of the last run.
    void restore();

    PatternView* picture(Selector which) const;
    NumberBoard* numberBoard() const { return numbers_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct Panel {
        QLabel* title = nullptr;
        PatternView* picture = nullptr;
        QPushButton* previous = nullptr;
        QLabel* position = nullptr;
        QPushButton* next = nullptr;
        QLabel* rule = nullptr;
        QLabel* caption = nullptr;
    };
    struct Row {
        QLabel* card = nullptr;
        QLabel* bingo = nullptr;
        QLabel* jackpot = nullptr;
    };

    QWidget* buildPanel(Selector which, const char* prefix);
    QWidget* buildStandings();
    void display(const BoardState& state);
    void showPanel(const Panel& panel, const PatternPicture& picture);
    void sound(const std::vector<BoardAlert>& alerts);

    BoardPresenter& presenter_;
    BoardPreferences& preferences_;
    GameBoardActions actions_;
    QLabel* notice_ = nullptr;
    QLabel* advice_ = nullptr;
    QPushButton* clear_ = nullptr;
    std::array<Panel, 2> panels_;
    QLabel* standingsHeader_ = nullptr;
    std::array<Row, kCardCount> rows_;
    QLabel* calls_ = nullptr;
    NumberBoard* numbers_ = nullptr;
    QListWidget* words_ = nullptr;
    QCheckBox* sound_ = nullptr;
    QCheckBox* notifications_ = nullptr;
};

} // namespace bingo
