// The derived patterns against the games' own conditions: in an optimised
// build over every marking of the card, under the sanitizers over a sample.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "markings.h"
#include "model/gamepattern.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BINGO_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define BINGO_SANITIZED 1
#endif

namespace bingo::test {
namespace {

// All 2^24 markings of all games take seconds when optimised and far longer under the sanitizers.
#if defined(NDEBUG) && !defined(BINGO_SANITIZED)
constexpr bool kEveryMarking = true;
#else
constexpr bool kEveryMarking = false;
#endif

std::vector<const Game*> allGames()
{
    std::vector<const Game*> games;
    for (const auto table : {bingoGameTable(), jackpotGameTable()})
        for (const Game& g : table)
            games.push_back(&g);
    return games;
}

// A marking as an x below 2^24: the inverse of spread().
constexpr std::uint32_t squeeze(Marking m) { return (m & 0xFFFu) | ((m >> 13) << 12); }

bool isMinimalWin(const Game& game, Marking m)
{
    if (!completes(game, m))
        return false;
    for (int cell : cellsIn(m & kMarkableCells))
        if (completes(game, m & ~cellBit(cell)))
            return false;
    return true;
}

TEST(GamePatternProof, EveryListedArrangementWinsAndNeedsEveryCell)
{
    for (const Game* game : allGames())
        for (Marking a : GamePattern::of(*game).arrangements()) {
            EXPECT_TRUE(isMinimalWin(*game, a)) << game->name << ": " << boardOf(a);
            EXPECT_NE(a & kCentreBit, 0u) << game->name << ": " << boardOf(a);
        }
}

TEST(GamePatternProof, AgreesWithTheConditionOnASample)
{
    std::mt19937 random(1611);
    const auto games = allGames();
    const int samples = kEveryMarking ? 2000 : 800;
    for (int sample = 0; sample < samples; ++sample) {
        std::bernoulli_distribution marked(0.2 + 0.75 * sample / samples);
        Marking m = 0;
        for (int cell = 1; cell <= kCellCount; ++cell)
            if (cell != kCentreCell && marked(random))
                m |= cellBit(cell);
        for (const Game* game : games) {
            const auto& pattern = GamePattern::of(*game);
            const bool wins = completes(*game, m);
            SCOPED_TRACE(std::string(game->name) + " on " + boardOf(m));
            EXPECT_EQ(pattern.toGo(m) == 0, wins);
            if (pattern.listed()) {
                EXPECT_EQ(std::any_of(pattern.arrangements().begin(), pattern.arrangements().end(),
                                      [&](Marking a) { return (a & ~(m | kCentreBit)) == 0; }),
                          wins);
            }
            const Marking nearest = pattern.nearest(m);
            EXPECT_TRUE(isMinimalWin(*game, nearest)) << boardOf(nearest);
            EXPECT_EQ(std::popcount(nearest & ~m & kMarkableCells), pattern.toGo(m)) << boardOf(nearest);
        }
    }
}

// Sets of markings as bitsets, bit x for the marking spread(x).
using Markings = std::vector<std::uint64_t>;
constexpr std::size_t kWords = kMarkings / 64;

// The positions within a word whose bit b (b < 6) is set.
constexpr std::array<std::uint64_t, 6> kHigh = {0xAAAAAAAAAAAAAAAAu, 0xCCCCCCCCCCCCCCCCu, 0xF0F0F0F0F0F0F0F0u,
                                                0xFF00FF00FF00FF00u, 0xFFFF0000FFFF0000u, 0xFFFFFFFF00000000u};

// For every marking x with bit b, combine(set[x], from[x without b]).
template <typename Combine>
void withOneLess(Markings& set, const Markings& from, int b, Combine combine)
{
    if (b >= 6) {
        const std::size_t stride = std::size_t{1} << (b - 6);
        for (std::size_t w = 0; w < kWords; ++w)
            if (w & stride)
                set[w] = combine(set[w], from[w ^ stride]);
    } else {
        for (std::size_t w = 0; w < kWords; ++w)
            set[w] = combine(set[w], (from[w] << (1 << b)) & kHigh[static_cast<std::size_t>(b)]);
    }
}

bool has(const Markings& set, std::uint32_t x) { return (set[x >> 6] >> (x & 63)) & 1; }

TEST(GamePatternProof, AgreesWithTheConditionOnEveryMarking)
{
    if (!kEveryMarking)
        GTEST_SKIP() << "every marking only in an optimised build without sanitizers";
    const auto games = allGames();

    // Which markings complete each game, walking every marking in Gray-code
    // order: each differs from the one before by one cell, stepped into the
    // tally as ToggleCell steps it.
    std::vector<Markings> wins(games.size(), Markings(kWords));
    CardTally tally;
    auto record = [&](std::uint32_t x) {
        const LineStatus status = LineStatus::of(tally);
        for (std::size_t g = 0; g < games.size(); ++g)
            if (games[g]->complete(status))
                wins[g][x >> 6] |= std::uint64_t{1} << (x & 63);
    };
    record(0);
    std::uint32_t x = 0;
    for (std::uint32_t i = 1; i < kMarkings; ++i) {
        const int b = std::countr_zero(i);
        x ^= 1u << b;
        tally.step(std::countr_zero(spread(1u << b)) + 1, (x >> b) & 1 ? +1 : -1);
        record(x);
    }
    ASSERT_EQ(tally, tallyOf(spread(x)));

    std::mt19937 random(2417);
    for (std::size_t g = 0; g < games.size(); ++g) {
        const Game& game = *games[g];
        const auto& pattern = GamePattern::of(game);
        const Markings& won = wins[g];
        SCOPED_TRACE(std::string(game.name));

        // Exactly the markings that meet one of the requirements complete the game.
        Markings met(kWords);
        for (const auto& r : pattern.requirements()) {
            const std::uint32_t cells = squeeze(r.cells);
            for (std::uint32_t y = cells; y < kMarkings; y = (y + 1) | cells)
                if (std::popcount(y) == r.marks)
                    met[y >> 6] |= std::uint64_t{1} << (y & 63);
                else if (std::popcount(cells) == r.marks)
                    break; // no more cells to choose: only the cells themselves
        }
        for (int b = 0; b < kCellCount - 1; ++b)
            withOneLess(met, met, b, [](std::uint64_t a, std::uint64_t less) { return a | less; });
        const auto differ = std::mismatch(met.begin(), met.end(), won.begin());
        if (differ.first != met.end()) {
            const auto w = static_cast<std::uint32_t>(differ.first - met.begin());
            const auto y = w * 64 + static_cast<std::uint32_t>(std::countr_zero(*differ.first ^ *differ.second));
            ADD_FAILURE() << boardOf(spread(y)) << (has(won, y) ? " completes the game" : " does not complete the game")
                          << (has(met, y) ? " but meets a requirement" : " but meets no requirement");
        }

        // The minimal winning markings: winning, and no longer winning without any one cell.
        Markings minimal = won;
        for (int b = 0; b < kCellCount - 1; ++b)
            withOneLess(minimal, won, b, [](std::uint64_t a, std::uint64_t less) { return a & ~less; });
        std::size_t count = 0;
        for (auto w : minimal)
            count += static_cast<std::size_t>(std::popcount(w));
        if (pattern.listed()) {
            std::set<std::string> listed;
            for (Marking a : pattern.arrangements())
                listed.insert(boardOf(a));
            std::set<std::string> all;
            for (std::size_t w = 0; w < kWords; ++w)
                for (std::uint64_t bits = minimal[w]; bits; bits &= bits - 1)
                    all.insert(boardOf(spread(static_cast<std::uint32_t>(w * 64 + std::countr_zero(bits)))));
            for (const auto& board : all)
                EXPECT_TRUE(listed.count(board)) << "not listed: " << board;
            for (const auto& board : listed)
                EXPECT_TRUE(all.count(board)) << "listed but no minimal win: " << board;
            EXPECT_EQ(pattern.arrangements().size(), count);
        } else {
            EXPECT_GT(count, kMostListedArrangements);
        }

        // The nearest arrangement of any marking is one of them, as far as toGo says.
        for (int sample = 0; sample < 2000; ++sample) {
            const Marking m = spread(static_cast<std::uint32_t>(random()) & (kMarkings - 1));
            const Marking nearest = pattern.nearest(m);
            EXPECT_TRUE(has(minimal, squeeze(nearest))) << boardOf(m) << " -> " << boardOf(nearest);
            EXPECT_EQ(std::popcount(nearest & ~m & kMarkableCells), pattern.toGo(m)) << boardOf(m);
        }
    }
}

} // namespace
} // namespace bingo::test
