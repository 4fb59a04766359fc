#include "model/wincalls.h"

namespace bingo {

bool WinCalls::recordBingo()
{
    if (currentCard_ < 1 || BingoCalledFlags_[currentCard_] == -1)
        return false;
    BingoCalledFlags_[currentCard_] = -1;
    return true;
}

bool WinCalls::recordJackpot()
{
    if (jackpotCalled_)
        return false;
    jackpotCalled_ = true;
    return true;
}

void WinCalls::ResetWinCalls()
{
    BingoCalledFlags_.fill(0);
    currentCard_ = 0;
    jackpotCalled_ = false;
}

} // namespace bingo
