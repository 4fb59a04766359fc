#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "model/cardmodelobserver.h"

namespace bingo {

class Automark;
class BoardPresenter;
class CardModel;
class CardRegistration;
class Dialogs;
struct Game;

constexpr const char* kNextGameTitle = "Bingo Qiv - Next Game";

// Next Game, the one step between two games: every mark, call and claim
// cleared as "Clear Cards Only" clears them (the numbers stay), every card
// that was registered registered again with the host, the announced games
// picked, automark on. The parts must outlive it.
//
// For the game it starts, the card follows the host's announcement as the
// board reads it (a correction included): it sets a selector that reads
// "{Select Game}" or that it set itself this game, and never one the player
// set; a line naming two games, or none, sets nothing. It stops following
// when the board finds another game under way (the first one found counts when
// none was yet), and once a full clear leaves no card registered.
class NextGame {
public:
    // `tell` hears, once a Next Game is done, what it did in words ("Next
    // game: 2 cards registered again, L Game picked, automark on").
    NextGame(CardModel& model, CardRegistration& registration, Automark& automark, BoardPresenter& board,
             Dialogs& dialogs, std::function<void(const std::string& words)> tell = {});

    // The player's Next Game (F2): says so when no card is registered, and
    // asks first while no new-game line came since the last full clear or Next Game.
    void run();
    // After each look at the chat: the announced games are followed as above,
    // and with `startEachGame` a new game the host has named is started by
    // itself. The wiring passes false while a flow of the player's is under way.
    void chatRead(bool startEachGame);

private:
    void start();
    // Sets the announced games where the card may (see above).
    void pickAnnounced();
    void pick(Selector which, const Game* game);
    // What the Next Game just done did, in words.
    std::string words();

    CardModel& model_;
    CardRegistration& registration_;
    Automark& automark_;
    BoardPresenter& board_;
    Dialogs& dialogs_;
    std::function<void(const std::string& words)> tell_;
    bool following_ = false;            // the game Next Game started is under way
    std::uint64_t followed_ = 0;        // that game, as the board tells games apart; 0: the first to come
    std::array<std::string, 2> picked_; // by Selector: what the card set this game; empty when nothing
};

} // namespace bingo
