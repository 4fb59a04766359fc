/*
 * A SplitMix64 generator whose seed folds the clock into the current state.
 */
#include "model/randomsource.h"

namespace bingo {

namespace {
std::uint64_t mix64(std::uint64_t z)
{
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
} // namespace

void RandomSource::mixIn(std::uint64_t clock)
{
    state_ = mix64(state_ ^ mix64(clock + 0x9e3779b97f4a7c15ULL));
}

double RandomSource::next()
{
    state_ += 0x9e3779b97f4a7c15ULL;
    // The top 53 bits times 2^-53 give a double in [0, 1) that never reaches 1.
    return static_cast<double>(mix64(state_) >> 11) * 0x1.0p-53;
}

} // namespace bingo
