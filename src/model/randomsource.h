#pragma once

#include <cstdint>

namespace bingo {

// A uniform generator (SplitMix64). Seeding mixes the clock into the current
// state rather than replacing it, so mixing it in again within one clock tick does not
// restart the sequence.
class RandomSource {
public:
    void mixIn(std::uint64_t clock);
    // Uniform r with 0 <= r < 1.
    double next();

private:
    std::uint64_t state_ = 0x853c49e6748fea9bULL;
};

} // namespace bingo
