// The pictures of the games: their arrangements and how near a card is to one.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "markings.h"
#include "model/gamepattern.h"

namespace bingo::test {
namespace {

// Looks a game up by name in the bingo table, recording a failure that names the game when the
// lookup returns null.
const Game& bingoGame(std::string_view name)
{
    const Game* game = findGame(bingoGameTable(), name);
    EXPECT_NE(game, nullptr) << name;
    return *game;
}

// Turns each marking into its board text so arrangements compare as strings and duplicates
// collapse. A set smaller than the list means some arrangement was listed twice.
std::set<std::string> boardsOf(const std::vector<Marking>& markings)
{
    std::set<std::string> boards;
    for (Marking m : markings)
        boards.insert(boardOf(m));
    return boards;
}

// One listed game: its name, the exact number of arrangements expected, and a few boards that must
// be among them, not all of them.
struct ListedCase {
    const char* game;
    std::size_t count;
    std::vector<std::string> some; // arrangements among them
};

// gtest uses this overload to print the parameter, so failures show just the game name.
void PrintTo(const ListedCase& c, std::ostream* os) { *os << c.game; }

class ListedGame : public ::testing::TestWithParam<ListedCase> {};

// A listed game has no rule text, exactly the expected number of arrangements, all distinct as
// boards, and contains each sample board. In every sample board the centre is drawn as *.
TEST_P(ListedGame, ListsItsArrangements)
{
    const auto& pattern = GamePattern::of(bingoGame(GetParam().game));
    ASSERT_TRUE(pattern.listed());
    EXPECT_TRUE(pattern.rule().empty());
    EXPECT_EQ(pattern.arrangements().size(), GetParam().count);
    const auto boards = boardsOf(pattern.arrangements());
    EXPECT_EQ(boards.size(), GetParam().count) << "listed twice";
    for (const auto& board : GetParam().some)
        EXPECT_TRUE(boards.count(board)) << board;
}

// Worked counts: "1 Line" has 5 rows, 5 columns and 2 diagonals, 12 in all. "1 Line Hard Way"
// drops the 4 lines through the centre, leaving 8. "4 Horizontal Lines" picks 4 of 5 rows, giving
// 5. "Double Dozen" leaves out one of the 24 markable cells, giving 24.
INSTANTIATE_TEST_SUITE_P(
    Games, ListedGame,
    ::testing::Values(
        ListedCase{"Twisted T", 4,
                   {"xxxxx/..x../..*../..x../..x..", "....x/....x/xx*xx/....x/....x",
                    "..x../..x../..*../..x../xxxxx", "x..../x..../xx*xx/x..../x...."}},
        ListedCase{"Cupids Arrow", 4,
                   {"xxxxx/xx.../x.*../x..x./x...x", "x...x/x..x./x.*../xx.../xxxxx",
                    "x...x/.x..x/..*.x/...xx/xxxxx", "xxxxx/...xx/..*.x/.x..x/x...x"}},
        ListedCase{"X Game", 1, {"x...x/.x.x./..*../.x.x./x...x"}},
        ListedCase{"Inner Square", 1, {"...../.xxx./.x*x./.xxx./....."}},
        ListedCase{"Plus 4", 1, {"x.x.x/..x../xx*xx/..x../x.x.x"}},
        ListedCase{"Four + One", 12, {"x...x/...../..*../...../xxxxx", "x...x/.x.../..*../...x./x...x"}},
        ListedCase{"1 Line", 12, {"..x../..x../..*../..x../..x..", "...../...../xx*xx/...../....."}},
        ListedCase{"1 Line Hard Way", 8, {"...x./...x./..*x./...x./...x."}},
        ListedCase{"Twins", 21, {"x...x/.x.x./..*../.x.x./x...x", "xxxxx/...../..*../xxxxx/....."}},
        ListedCase{"1 Of Each", 50, {"xxxxx/xx.../x.*../x..x./x...x"}},
        ListedCase{"Double Dozen", 24, {"xxxxx/xxxxx/xx*xx/xxxxx/xxxx.", ".xxxx/xxxxx/xx*xx/xxxxx/xxxxx"}},
        ListedCase{"Blackout", 1, {"xxxxx/xxxxx/xx*xx/xxxxx/xxxxx"}},
        ListedCase{"4 Horizontal Lines", 5, {"xxxxx/xxxxx/..*../xxxxx/xxxxx"}}),
    [](const auto& info) {
        // Replaces every non-alphanumeric character with an underscore to make a valid test name,
        // so "Four + One" becomes "Four___One". The unsigned char cast keeps isalnum defined for
        // negative char values.
        std::string name;
        for (char c : std::string(info.param.game))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// Across both tables, a pattern is listed exactly when its rule text is empty, and it never holds
// more than kMostListedArrangements. Only the six named games are left to their rule.
TEST(GamePattern, OnlyTheGamesWithMoreThanFiftyArrangementsGoByTheirRule)
{
    std::set<std::string> byRule;
    for (const auto table : {bingoGameTable(), jackpotGameTable()})
        for (const Game& game : table) {
            const auto& pattern = GamePattern::of(game);
            EXPECT_EQ(pattern.listed(), pattern.rule().empty()) << game.name;
            EXPECT_LE(pattern.arrangements().size(), kMostListedArrangements) << game.name;
            if (!pattern.listed())
                byRule.insert(std::string(game.name));
        }
    EXPECT_EQ(byRule, (std::set<std::string>{"2 Lines", "3 Lines", "4 Lines", "3 Lines Hard Way", "4 Lines Hard Way",
                                              "Bakers Dozen"}));
}

TEST(GamePattern, IsDerivedOnceAndSharedByTheSameCondition)
{
    const Game& game = bingoGame("1 Line");
    EXPECT_EQ(&GamePattern::of(game), &GamePattern::of(game));
    const Game copy = game;
    // A copy is a different Game object yet maps to the same pattern, so patterns are shared by
    // condition rather than by address. The jackpot "Inner Square" likewise yields the same
    // arrangements as the bingo one.
    EXPECT_EQ(&GamePattern::of(copy), &GamePattern::of(game));
    const auto& jackpot = GamePattern::of(*findGame(jackpotGameTable(), "Inner Square"));
    EXPECT_EQ(jackpot.arrangements(), GamePattern::of(bingoGame("Inner Square")).arrangements());
}

struct NearCase {
    const char* name;
    const char* game;
    const char* marks;
    int toGo;
    // An empty string skips the exact-board check; the name field doubles as the test name.
    const char* nearest; // the arrangement expected, or "" where several are equally near
};

void PrintTo(const NearCase& c, std::ostream* os) { *os << c.name; }

class Nearest : public ::testing::TestWithParam<NearCase> {};

// toGo must equal the markable cells the nearest arrangement needs beyond the marks. Masking with
// kMarkableCells keeps the free centre out of that count. The nearest must also complete the game,
// and must match the named board when one is given.
TEST_P(Nearest, CountsTheCellsStillMissingFromTheNearestArrangement)
{
    const auto& pattern = GamePattern::of(bingoGame(GetParam().game));
    const Marking marks = boardMarking(GetParam().marks);
    EXPECT_EQ(pattern.toGo(marks), GetParam().toGo);
    const Marking near = pattern.nearest(marks);
    EXPECT_EQ(std::popcount(near & ~marks & kMarkableCells), GetParam().toGo) << boardOf(near);
    EXPECT_TRUE(completes(bingoGame(GetParam().game), near)) << boardOf(near);
    if (*GetParam().nearest) {
        EXPECT_EQ(boardOf(near), GetParam().nearest);
    }
}

// Worked cases: an empty card needs 4 cells for row 3, since the centre is free. Marks at the top
// of column 1 tie column 1 with the main diagonal (one mark plus the centre), both 3 to go, and
// column 1 is picked. With two full rows, Bakers Dozen keeps all 10 marks and adds cells 11 and
// 12.
INSTANTIATE_TEST_SUITE_P(
    Cards, Nearest,
    ::testing::Values(
        NearCase{"empty_card_one_line", "1 Line", "...../...../...../...../.....", 4, "...../...../xx*xx/...../....."},
        NearCase{"the_first_of_equally_near_lines", "1 Line", "x..../x..../...../...../.....", 3,
                 "x..../x..../x.*../x..../x...."},
        NearCase{"complete_counts_zero", "1 Line", "x..../.x.../...../...x./....x", 0, "x..../.x.../..*../...x./....x"},
        NearCase{"the_marks_pick_the_l", "Twisted L", "...../....x/...../...../.x...", 7,
                 "....x/....x/..*.x/....x/xxxxx"},
        NearCase{"three_lines_one_to_go", "3 Lines", "xxxxx/xxxxx/...../..x../.....", 1, "xxxxx/xxxxx/..*../..x../..x.."},
        NearCase{"hard_way_ignores_the_centre_lines", "1 Line Hard Way", "...../...../xx.xx/...../.....", 4, ""},
        NearCase{"bakers_dozen_keeps_every_mark", "Bakers Dozen", "xxxxx/xxxxx/...../...../.....", 2,
                 "xxxxx/xxxxx/xx*../...../....."},
        NearCase{"bakers_dozen_too_many_marks", "Bakers Dozen", "xxxxx/xxxxx/xx.xx/...../.....", 0,
                 "xxxxx/xxxxx/xx*../...../....."},
        NearCase{"blackout_needs_every_cell", "Blackout", "xxxxx/xxxxx/xx.xx/xxxxx/xx.x.", 2,
                 "xxxxx/xxxxx/xx*xx/xxxxx/xxxxx"},
        NearCase{"four_plus_one_corners_and_a_line", "Four + One", "xxxxx/...../...../...../.....", 2,
                 "xxxxx/...../..*../...../x...x"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace bingo::test
