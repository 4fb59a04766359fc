#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "model/gametable.h"
#include "model/marking.h"

namespace bingo {

// A game with at most this many winning arrangements lists them all; one
// with more is summed up by its rule in words.
constexpr std::size_t kMostListedArrangements = 50;

// What toGo answers for a game that no marking completes: more than any card can still need.
constexpr int kNeverComplete = kCellCount;

// The ways one game can be won, derived from the game's own condition by
// evaluating it on markings as the card does: its minimal winning
// arrangements (markings that complete it, none of whose cells can be left
// out), and how far a card's marks are from the nearest of them.
class GamePattern {
public:
    // Every marking that has all of `cells` and at least `marks` marked cells
    // besides the centre completes the game.
    struct Requirement {
        Marking cells = 0; // never the centre
        int marks = 0;     // at least the number of `cells`
    };

    // Derives the pattern from the condition; takes some milliseconds.
    explicit GamePattern(const Game& game);

    // The pattern of `game`, derived on its first use and kept for the program's life.
    static const GamePattern& of(const Game& game);

    // The game's selector text.
    std::string_view name() const { return game_.name; }
    // Whether arrangements() holds every minimal winning arrangement (at most kMostListedArrangements).
    bool listed() const { return listed_; }
    // Every minimal winning arrangement, centre included, in a fixed order, when listed(); else empty.
    const std::vector<Marking>& arrangements() const { return arrangements_; }
    // The rule in words of a game that is not listed(); empty for a listed one.
    std::string_view rule() const { return rule_; }

    // The game's condition as requirements, none covering another: a marking
    // completes the game exactly when it meets one of them.
    const std::vector<Requirement>& requirements() const { return requirements_; }

    // The fewest more cells to mark that complete the game from `marks` (the
    // centre counts as marked): 0 when complete, kNeverComplete when no marking completes it.
    int toGo(Marking marks) const;
    // A minimal winning arrangement, centre included, of which exactly
    // toGo(marks) cells are not in `marks` (the first listed one on a tie); 0 when none exists.
    Marking nearest(Marking marks) const;

private:
    struct Unions;
    GamePattern(const Game& game, const Unions& unions);

    // How many more cells `marks` needs to meet `requirement`.
    static int cost(const Requirement& requirement, Marking marks);
    // The requirement `marks` is closest to meeting, the first on a tie; nullptr when there is none.
    const Requirement* closest(Marking marks) const;

    Game game_;
    std::vector<Requirement> requirements_; // none covers another
    bool listed_ = false;
    std::vector<Marking> arrangements_;
    std::string_view rule_;
};

} // namespace bingo
