/*
 * Keeps one BINGO flag per card and one JACKPOT flag; each record call succeeds only on its first
 * claim.
 */
#include "model/wincalls.h"

namespace bingo {

bool WinCalls::recordBingo()
{
    // Card 0 means no toggle yet, so no BINGO goes out.
    if (CurrentCard_ < 1 || BingoCalledFlags_[CurrentCard_] == -1)
        return false;
    BingoCalledFlags_[CurrentCard_] = -1;
    return true;
}

bool WinCalls::recordJackpot()
{
    if (JackpotCalled_)
        return false;
    JackpotCalled_ = true;
    return true;
}

void WinCalls::ResetWinCalls()
{
    BingoCalledFlags_.fill(0);
    CurrentCard_ = 0;
    JackpotCalled_ = false;
}

} // namespace bingo
