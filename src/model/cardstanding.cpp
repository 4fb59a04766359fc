/*
 * Measures how close a card is to completing a game, and turns the cells that would finish it into
 * the host's calls. standingOf takes the count to go from the game's kept pattern and, at one to
 * go, tests each unmarked markable cell; closerThan orders standings; waitingCalls and joinedCalls
 * format the waiting cells.
 */
#include "model/cardstanding.h"

#include <algorithm>
#include <bit>
#include <tuple>
#include <vector>

#include "model/cellnumber.h"

namespace bingo {

CardStanding standingOf(int card, const Game& game, Marking marks)
{
    CardStanding standing;
    standing.card = card;
    standing.toGo = GamePattern::of(game).toGo(marks);
    // Only at one to go can a single cell finish the game, so waiting stays empty otherwise.
    if (standing.toGo == 1)
        for (int cell = 1; cell <= kCellCount; ++cell)
            if ((kMarkableCells & ~marks & cellBit(cell)) != 0 && completes(game, marks | cellBit(cell)))
                standing.waiting |= cellBit(cell);
    return standing;
}

bool closerThan(const CardStanding& a, const CardStanding& b)
{
    // The count is negated so more waiting cells sort first: with toGo 1, a card with three
    // waiting comes before one with two.
    return std::tuple(a.toGo, -std::popcount(a.waiting), a.card) < std::tuple(b.toGo, -std::popcount(b.waiting), b.card);
}


std::vector<std::string> waitingCalls(Marking waiting, const std::array<std::string, kCellCount + 1>& captions)
{
    struct Waiting {
        int column;
        int number; // 0 for a caption that is no number
        std::string text;
    };
    std::vector<Waiting> numbers;
    for (int cell = 1; cell <= kCellCount; ++cell)
        if ((waiting & cellBit(cell)) != 0) {
            const std::string& caption = captions[static_cast<std::size_t>(cell)];
            const auto n = wholeNumber(caption);
            // Caption " 05" gives text "5"; a caption that is no number keeps its text and sorts
            // as 0, ahead of its column's numbers.
            numbers.push_back({columnOf(cell), n.value_or(0), n ? std::to_string(*n) : caption});
        }
    std::sort(numbers.begin(), numbers.end(), [](const Waiting& a, const Waiting& b) {
        return std::tie(a.column, a.number, a.text) < std::tie(b.column, b.number, b.text);
    });
    std::vector<std::string> calls;
    calls.reserve(numbers.size());
    for (const auto& w : numbers)
        calls.push_back(std::string(1, "BINGO"[w.column]) + ' ' + w.text);
    return calls;
}

std::string joinedCalls(const std::vector<std::string>& calls)
{
    std::string text;
    for (const auto& call : calls) {
        if (!text.empty())
            text += ", ";
        text += call;
    }
    return text;
}

} // namespace bingo
