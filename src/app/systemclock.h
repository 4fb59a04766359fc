#pragma once

#include <chrono>

#include "model/clock.h"

namespace bingo {

// The machine's clock, in the finest ticks it offers.
class SystemClock : public Clock {
public:
    std::uint64_t ticks() override
    {
        return static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    }
};

} // namespace bingo
