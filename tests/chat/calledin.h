#pragma once

// The numbers a call board holds, in order, for comparing with a table's row.

#include <vector>

#include "model/callboard.h"

namespace bingo {

inline std::vector<int> calledIn(const CallBoard& board)
{
    std::vector<int> called;
    for (int n = 1; n <= 99; ++n)
        if (board.isCalled(n))
            called.push_back(n);
    return called;
}

} // namespace bingo
