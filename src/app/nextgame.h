#pragma once

namespace bingo {

class Automark;
class BoardPresenter;
class CardModel;
class CardRegistration;
class Dialogs;

constexpr const char* kNextGameTitle = "Bingo Qiv - Next Game";

// Next Game, the one step between two games: every mark, call and claim
// cleared as "Clear Cards Only" clears them (the numbers stay), every card
// that was registered registered again with the host, the announced games
// picked, automark on. The parts must outlive it.
class NextGame {
public:
    NextGame(CardModel& model, CardRegistration& registration, Automark& automark, BoardPresenter& board,
             Dialogs& dialogs);

    // The player's Next Game (F2): says so when no card is registered, and
    // asks first while no new-game line came since the last full clear or Next Game.
    void run();
    // After each look at the chat: the games announced since Next Game ran
    // are picked, and with `startEachGame` a new game the host has named is
    // started by itself.
    void chatRead(bool startEachGame);

private:
    void start();
    // Picks the announced games into selectors still at "{Select Game}"; true once the bingo game is picked.
    bool pickAnnounced();

    CardModel& model_;
    CardRegistration& registration_;
    Automark& automark_;
    BoardPresenter& board_;
    Dialogs& dialogs_;
    bool awaitingGames_ = false; // Next Game ran before the host named the game
};

} // namespace bingo
