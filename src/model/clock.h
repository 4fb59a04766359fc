#pragma once

#include <cstdint>

namespace bingo {

// The clock whose reading is mixed into the random generator.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::uint64_t ticks() = 0;
};

} // namespace bingo
