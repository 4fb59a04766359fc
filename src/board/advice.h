#pragma once

#include <string>

#include "chat/announcement.h"
#include "model/cardmodel.h"

namespace bingo {

class GameUnderWay;

// The advice while the cards hold the last game's marks.
constexpr const char* kNextGameAdvice = "New game: your cards still hold the last game's marks. Next Game (F2)";

// What the board says of the game under way and what the player should do next.
struct Advice {
    std::string notice; // "New game at 20:14:03: 1 Line, jackpot 4 Corners"
    std::string advice; // one piece of advice a line; empty when nothing
    bool offerNextGame = false; // the cards hold marks from before this game: offer Next Game
};

// The advice from the cards, the game under way, the games the host named for
// it (`announced`) and the games selected (`bingo`, `jackpot`: none when the
// selector names no game of the table). `chatRead`: any chat was read yet;
// `thisGame`: the calls of the game under way.
Advice adviceOn(const CardModel& model, bool chatRead, const GameUnderWay& game, const Announcement& announced,
                const CallBoard& thisGame, const Game* bingo, const Game* jackpot);

} // namespace bingo
