#include "model/gamepattern.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace bingo {

namespace {

// What a condition can ask of a card, as sets of markable cells: the twelve
// lines (rows, columns, diagonals), the four corners and the inner square,
// the last two as the tally counts them.
constexpr int kGeneratorCount = 14;

std::array<Marking, kGeneratorCount> generators()
{
    std::array<Marking, kGeneratorCount> g{};
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 5; ++column) {
            const Marking bit = cellBit(5 * row + column + 1);
            g[row] |= bit;
            g[5 + column] |= bit;
            if (row == column)
                g[10] |= bit;
            if (row + column == 4)
                g[11] |= bit;
        }
    for (int cell = 1; cell <= kCellCount; ++cell) {
        if (isCornerCell(cell))
            g[12] |= cellBit(cell);
        if (isInnerSquareCell(cell))
            g[13] |= cellBit(cell);
    }
    for (auto& cells : g)
        cells &= kMarkableCells;
    return g;
}

// The markable cells, those that feed no count but the number of marks first,
// then the inner square, then the corners; each group top to bottom.
std::array<int, kCellCount - 1> sparseOrder()
{
    std::array<int, kCellCount - 1> order{};
    std::size_t next = 0;
    for (int group = 0; group < 3; ++group)
        for (int cell = 1; cell <= kCellCount; ++cell) {
            const int cellGroup = isCornerCell(cell) ? 2 : isInnerSquareCell(cell) ? 1 : 0;
            if (cell != kCentreCell && cellGroup == group)
                order[next++] = cell;
        }
    return order;
}

// Grows a marking by cells in sparse order, skipping every cell that would
// complete a generator the marking lacks: as many marks as can be had while
// the card shows nothing more complete than before.
class SparseExtension {
public:
    explicit SparseExtension(const std::array<Marking, kGeneratorCount>& gens)
        : gens_(gens)
    {
        for (int cell = 1; cell <= kCellCount; ++cell)
            for (std::size_t g = 0; g < gens.size(); ++g)
                if ((gens[g] & cellBit(cell)) != 0)
                    through_[static_cast<std::size_t>(cell)] |= 1u << g;
    }

    // The cells added to `base`, in the order added.
    std::vector<int> of(Marking base) const
    {
        std::vector<int> added;
        Marking marks = base;
        for (int cell : order_) {
            const Marking next = marks | cellBit(cell);
            if (next != marks && !completesOne(marks, next, cell)) {
                marks = next;
                added.push_back(cell);
            }
        }
        return added;
    }

    // `base` with all of of(base).
    Marking grown(Marking base) const
    {
        Marking marks = base;
        for (int cell : order_) {
            const Marking next = marks | cellBit(cell);
            if (next != marks && !completesOne(marks, next, cell))
                marks = next;
        }
        return marks;
    }

private:
    bool completesOne(Marking before, Marking after, int cell) const
    {
        for (std::uint32_t g = through_[static_cast<std::size_t>(cell)]; g; g &= g - 1) {
            const Marking cells = gens_[static_cast<std::size_t>(std::countr_zero(g))];
            if ((after & cells) == cells && (before & cells) != cells)
                return true;
        }
        return false;
    }

    std::array<Marking, kGeneratorCount> gens_;
    std::array<std::uint32_t, kCellCount + 1> through_{}; // the generators through each cell
    std::array<int, kCellCount - 1> order_ = sparseOrder();
};

std::uint64_t binomial(int n, int k)
{
    if (k < 0 || k > n)
        return 0;
    std::uint64_t b = 1;
    for (int i = 1; i <= k; ++i)
        b = b * static_cast<std::uint64_t>(n - k + i) / static_cast<std::uint64_t>(i);
    return b;
}

} // namespace

int GamePattern::cost(const Requirement& requirement, Marking marks)
{
    const int missing = std::popcount(requirement.cells & ~marks);
    const int have = marksBesideCentre(marks | requirement.cells);
    return missing + std::max(0, requirement.marks - have);
}

// Every union of generators with what the card makes of it, alone and grown
// by cells that complete nothing new; the same for every game.
struct GamePattern::Unions {
    static constexpr std::uint32_t kSubsets = 1u << kGeneratorCount;

    std::array<Marking, kGeneratorCount> gens = generators();
    SparseExtension sparse{gens};
    std::vector<Marking> cells = std::vector<Marking>(kSubsets); // of each subset of the generators
    std::vector<LineStatus> status = std::vector<LineStatus>(kSubsets);
    std::vector<LineStatus> grownStatus = std::vector<LineStatus>(kSubsets);

    Unions()
    {
        for (std::uint32_t s = 0; s < kSubsets; ++s) {
            if (s)
                cells[s] = cells[s & (s - 1)] | gens[static_cast<std::size_t>(std::countr_zero(s))];
            status[s] = LineStatus::of(tallyOf(cells[s]));
            grownStatus[s] = LineStatus::of(tallyOf(sparse.grown(cells[s])));
        }
    }
};

GamePattern::GamePattern(const Game& game)
    : GamePattern(game, Unions())
{
}

GamePattern::GamePattern(const Game& game, const Unions& unions)
    : game_(game)
{
    // The condition sees of a card only which lines are complete and how
    // many cells, corners and inner-square cells are marked. A minimal
    // winning arrangement is therefore the union of the generators complete
    // on it plus, at most, cells that only add to the counts. So every union
    // of generators is tried in turn: if it wins, it is a requirement; if
    // not, it is grown by cells that complete no further generator, sparest
    // first, and if that wins, the union with the number of marks it took is
    // one. A union holding a winning union is not tried, nor grown when it
    // holds one that won by growing. This takes it that more marks never lose
    // a game; the proof test checks the outcome against every marking.
    constexpr std::uint8_t kWon = 1;     // holds a union that wins as it is
    constexpr std::uint8_t kCounted = 2; // holds a union that wins with enough marks
    std::vector<std::uint8_t> state(Unions::kSubsets);
    std::vector<Requirement> found;
    for (std::uint32_t s = 0; s < Unions::kSubsets; ++s) {
        std::uint8_t inherited = 0;
        for (std::uint32_t rest = s; rest; rest &= rest - 1)
            inherited |= state[s & ~(rest & -rest)];
        if (inherited & kWon) {
            state[s] = kWon;
            continue;
        }
        const Marking cells = unions.cells[s];
        if (game.complete(unions.status[s])) {
            found.push_back({cells, marksBesideCentre(cells)});
            state[s] = kWon;
            continue;
        }
        state[s] = inherited;
        if ((inherited & kCounted) || !game.complete(unions.grownStatus[s]))
            continue;
        const auto extension = unions.sparse.of(cells);
        Marking marks = cells;
        std::size_t taken = 0;
        while (!completes(game, marks))
            marks |= cellBit(extension[taken++]);
        found.push_back({cells, marksBesideCentre(marks)});
        state[s] |= kCounted;
    }

    // Keep the requirements no other one covers (the first of equal ones).
    const auto covers = [](const Requirement& a, const Requirement& b) {
        return (a.cells & ~b.cells) == 0 && a.marks <= b.marks;
    };
    for (std::size_t i = 0; i < found.size(); ++i) {
        bool covered = false;
        for (std::size_t j = 0; j < found.size() && !covered; ++j)
            covered = j != i && covers(found[j], found[i]) && (j < i || !covers(found[i], found[j]));
        if (!covered)
            requirements_.push_back(found[i]);
    }

    // The arrangements of a requirement are its cells plus any choice of the
    // marks it still lacks; list them when they are few.
    std::uint64_t ways = 0;
    for (const auto& r : requirements_) {
        const int cells = std::popcount(r.cells);
        ways += binomial(kCellCount - 1 - cells, r.marks - cells);
    }
    constexpr std::uint64_t kMostExpanded = 4 * kMostListedArrangements;
    if (ways <= kMostExpanded) {
        std::vector<Marking> all;
        for (const auto& r : requirements_) {
            std::vector<Marking> free;
            for (int cell = 1; cell <= kCellCount; ++cell)
                if ((kMarkableCells & ~r.cells & cellBit(cell)) != 0)
                    free.push_back(cellBit(cell));
            const int more = r.marks - std::popcount(r.cells);
            const std::uint32_t end = 1u << free.size();
            // Each choice of `more` of the free cells, by Gosper's step.
            for (std::uint32_t pick = (1u << more) - 1; pick < end;) {
                Marking m = r.cells | kCentreBit;
                for (std::uint32_t rest = pick; rest; rest &= rest - 1)
                    m |= free[static_cast<std::size_t>(std::countr_zero(rest))];
                all.push_back(m);
                if (pick == 0)
                    break;
                const std::uint32_t low = pick & -pick;
                const std::uint32_t ripple = pick + low;
                pick = (((ripple ^ pick) >> 2) / low) | ripple;
            }
        }
        for (std::size_t i = 0; i < all.size(); ++i) {
            bool covered = false;
            for (std::size_t j = 0; j < all.size() && !covered; ++j)
                covered = j != i && (all[j] & ~all[i]) == 0 && (all[j] != all[i] || j < i);
            if (!covered)
                arrangements_.push_back(all[i]);
        }
        listed_ = arrangements_.size() <= kMostListedArrangements;
        if (!listed_)
            arrangements_.clear();
    }
    if (!listed_)
        rule_ = game.rule;
}

const GamePattern& GamePattern::of(const Game& game)
{
    // Keyed by the condition: the same condition is the same pattern, in
    // whichever table. The games of the tables are derived together on the
    // first use of any, sharing the unions.
    static std::mutex mutex;
    static std::map<bool (*)(const LineStatus&), std::unique_ptr<GamePattern>> patterns;
    const std::lock_guard lock(mutex);
    if (patterns.empty()) {
        const Unions unions;
        for (const auto table : {bingoGameTable(), jackpotGameTable()})
            for (const Game& g : table)
                patterns[g.complete] = std::unique_ptr<GamePattern>(new GamePattern(g, unions));
    }
    auto& pattern = patterns[game.complete];
    if (!pattern)
        pattern = std::make_unique<GamePattern>(game);
    return *pattern;
}

const GamePattern::Requirement* GamePattern::closest(Marking marks) const
{
    const Requirement* best = nullptr;
    int bestCost = kNeverComplete;
    for (const auto& r : requirements_)
        if (const int c = cost(r, marks); c < bestCost) {
            best = &r;
            bestCost = c;
        }
    return best;
}

int GamePattern::toGo(Marking marks) const
{
    const Requirement* r = closest(marks);
    return r ? cost(*r, marks) : kNeverComplete;
}

Marking GamePattern::nearest(Marking marks) const
{
    if (listed_) {
        Marking best = 0;
        int bestMissing = kNeverComplete;
        for (Marking a : arrangements_)
            if (const int missing = std::popcount(a & ~marks & kMarkableCells); missing < bestMissing) {
                best = a;
                bestMissing = missing;
            }
        return best;
    }
    const Requirement* r = closest(marks);
    if (!r)
        return 0;
    // The requirement's cells, then the marks it lacks taken from the card's
    // own marks before any unmarked cell...
    Marking a = r->cells;
    int lacking = r->marks - std::popcount(a);
    for (Marking from : {marks & kMarkableCells, kMarkableCells})
        for (int cell = 1; cell <= kCellCount && lacking > 0; ++cell)
            if ((from & ~a & cellBit(cell)) != 0) {
                a |= cellBit(cell);
                --lacking;
            }
    // ...then every cell the game can do without left out, unmarked ones
    // first, so that what remains is minimal and misses no more of `marks`.
    for (Marking from : {~marks, marks})
        for (int cell = 1; cell <= kCellCount; ++cell)
            if ((a & from & cellBit(cell)) != 0 && completes(game_, a & ~cellBit(cell)))
                a &= ~cellBit(cell);
    return a | kCentreBit;
}

} // namespace bingo
