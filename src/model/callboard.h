#pragma once

#include <array>

namespace bingo {

// Which of the numbers 1..99 the host has called; flags are only ever set,
// except by a full clear.
class CallBoard {
public:
    bool isCalled(int n) const { return n >= 1 && n <= 99 && flags_[n]; }
    void setCalled(int n)
    {
        if (n >= 1 && n <= 99)
            flags_[n] = true;
    }
    void clear() { flags_.fill(false); }
    int count() const
    {
        int c = 0;
        for (int n = 1; n <= 99; ++n)
            c += flags_[n] ? 1 : 0;
        return c;
    }

private:
    std::array<bool, 100> flags_{};
};

} // namespace bingo
