#pragma once

#include <array>
#include <cstdint>

#include "model/card.h"

namespace bingo {

// Which claims have gone out in this game, so that automark claims each win
// once: a BINGO per card, one JACKPOT for all cards.
class WinCalls {
public:
    // The card of the latest toggle, whose BINGO a completed game claims; 0 = none.
    int CurrentCard() const { return CurrentCard_; }
    void setCurrentCard(int card) { CurrentCard_ = card; }
    // Card N's entry of BingoCalledFlags: it has claimed BINGO in this game.
    bool BingoCalledFlags(int card) const { return BingoCalledFlags_[card] != 0; }
    // JACKPOT has been claimed in this game.
    bool JackpotCalled() const { return JackpotCalled_; }

    // Records a BINGO for the current card; false when there is no current
    // card or it has already claimed, and then no claim goes out.
    bool recordBingo();
    // Records the JACKPOT; false when it has already been claimed.
    bool recordJackpot();
    // Forgets card N's BINGO: its numbers changed since, so it may claim anew.
    void forgetBingo(int card) { BingoCalledFlags_[card] = 0; }
    // Forgets every claim and the current card (a full clear).
    void ResetWinCalls();

private:
    // The state the claims are made of, named as the rest of the program speaks of it.
    int CurrentCard_ = 0;
    std::array<std::int16_t, kCardCount + 1> BingoCalledFlags_{}; // 0 or -1, index 0 unused
    bool JackpotCalled_ = false;
};

} // namespace bingo
