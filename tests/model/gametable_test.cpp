/*
 * Checks the bingo game table through the card model. For each of the 44 games, a smallest marking
 * sends exactly one BINGO ESP from a registered card, and removing any one of its cells sends
 * none. Other tests cover lookup by exact name, lines still highlighted when the selector names no
 * game, and choosing a game taking effect only at the next toggle. The ModelTest fixture supplies
 * the model, the library that records ESPs, and the helpers for registering and toggling.
 */
#include "modelfixture.h"

namespace bingo::test {
namespace {

struct GameCase {
    const char* game;
    // Boards leave the centre as '.', since it counts as marked without being toggled.
    const char* smallest; // a smallest marking that completes it: every mark is needed
};

// Each board completes its game, and drops short of it without any one of its marks.
const GameCase kGames[] = {
    {"1 Line", "xxxxx/...../...../...../....."},
    {"2 Lines", "xxxxx/xxxxx/...../...../....."},
    {"3 Lines", "x...x/.x.x./xx.xx/.x.x./x...x"},
    {"4 Lines", "xxxxx/x...x/xx.xx/x...x/x...x"},
    {"1 Horizontal Line", "...../...../...../xxxxx/....."},
    {"2 Horizontal Lines", "...../...../xx.xx/...../xxxxx"},
    {"3 Horizontal Lines", "xxxxx/...../xx.xx/...../xxxxx"},
    {"4 Horizontal Lines", "xxxxx/xxxxx/xx.xx/...../xxxxx"},
    {"1 Vertical Line", ".x.../.x.../.x.../.x.../.x..."},
    {"2 Vertical Lines", "..x.x/..x.x/....x/..x.x/..x.x"},
    {"3 Vertical Lines", "x.x.x/x.x.x/x...x/x.x.x/x.x.x"},
    {"4 Vertical Lines", "xx.xx/xx.xx/xx.xx/xx.xx/xx.xx"},
    {"1 Line Hard Way", "...x./...x./...x./...x./...x."},
    {"2 Lines Hard Way", "xxxxx/...../...../...../xxxxx"},
    {"3 Lines Hard Way", "xxxxx/x..../x..../x..../xxxxx"},
    {"4 Lines Hard Way", "xxxxx/x...x/x...x/x...x/xxxxx"},
    {"Blackout", "xxxxx/xxxxx/xx.xx/xxxxx/xxxxx"},
    {"Double Dozen", "xxxxx/xxxxx/xx.xx/xxxxx/xxxx."},
    {"Bakers Dozen", "xxxxx/xxxxx/xx.../...../....."},
    {"X Game", "x...x/.x.x./...../.x.x./x...x"},
    {"1 Of Each", "xxxxx/xx.../x..../x..x./x...x"},
    {"Twins", "x...x/.x.x./...../.x.x./x...x"},
    {"Twisted T", "....x/....x/xx.xx/....x/....x"},
    {"Outer Square", "xxxxx/x...x/x...x/x...x/xxxxx"},
    {"GIN", ".xxx./.xxx./.x.x./.xxx./.xxx."},
    {"GO", "...xx/...xx/...xx/...xx/...xx"},
    {"+ Plus Game", "..x../..x../xx.xx/..x../..x.."},
    {"Cross Game", "..x../xxxxx/...../..x../..x.."},
    {"Twisted 7", "x..../xx.../x..../x..x./x...x"},
    {"Lucky Seven", "xxxxx/...x./...../.x.../x...."},
    {"F Game", "xxxxx/x..../xx.xx/x..../x...."},
    {"L Game", "x..../x..../x..../x..../xxxxx"},
    {"Twisted L", "xxxxx/....x/....x/....x/....x"},
    {"Sandwich Game", "xxxxx/...../xx.xx/...../xxxxx"},
    {"Cupids Arrow", "x...x/.x..x/....x/...xx/xxxxx"},
    {"Tic Tac Toe", ".x.x./xxxxx/.x.x./xxxxx/.x.x."},
    {"Hour Glass", "xxxxx/.x.x./...../.x.x./xxxxx"},
    {"Bow Tie", "x...x/xx.xx/x...x/xx.xx/x...x"},
    {"Window Pane", "xxxxx/x.x.x/xx.xx/x.x.x/xxxxx"},
    {"Framed X", "xxxxx/xx.xx/x...x/xx.xx/xxxxx"},
    {"Inner Square", "...../.xxx./.x.x./.xxx./....."},
    {"4 Corners", "x...x/...../...../...../x...x"},
    {"Plus 4", "x.x.x/..x../xx.xx/..x../x.x.x"},
    {"Four + One", "x...x/...../...../...../xxxxx"},
};

void PrintTo(const GameCase& c, std::ostream* os) { *os << c.game; }

class GameTableTest : public ModelTest, public ::testing::WithParamInterface<GameCase> {
protected:
    // Marks the given cells of a fresh registered card 1 and tells how many BINGO ESPs went out.
    int bingosAfter(const std::vector<int>& cells)
    {
        // Clearing the recorded ESPs and all cards first lets each call count only its own
        // toggles. Card 1 is registered again after the clear, and the game is chosen before any
        // toggle, because choosing evaluates nothing until the next toggle.
        library.esps.clear();
        model.ClearAllCards(false);
        registerCard(1);
        model.status().setSelectorText(Selector::BingoGames, GetParam().game);
        for (int cell : cells)
            model.ToggleCell(1, cell);
        return static_cast<int>(library.esps.size());
    }
};

TEST_P(GameTableTest, TheSmallestMarkingCompletesAndEveryCellOfItIsNeeded)
{
    const auto cells = cellsOf(GetParam().smallest);
    EXPECT_EQ(bingosAfter(cells), 1);
    for (std::size_t drop = 0; drop < cells.size(); ++drop) {
        auto shorter = cells;
        // Each shorter marking is played on a fresh card by bingosAfter, so the count reflects
        // only that marking.
        shorter.erase(shorter.begin() + static_cast<long>(drop));
        EXPECT_EQ(bingosAfter(shorter), 0) << "without cell " << cells[drop];
    }
}

// Same name conversion as the other parameterised suites: non-alphanumerics become underscores.
INSTANTIATE_TEST_SUITE_P(AllGames, GameTableTest, ::testing::ValuesIn(kGames), [](const auto& info) {
    std::string name;
    for (char c : std::string(info.param.game))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

TEST(GameTable, HoldsTheFortyFourGamesOnce)
{
    EXPECT_EQ(bingoGameTable().size(), 44u);
    EXPECT_EQ(std::size(kGames), 44u);
    for (const auto& c : kGames)
        EXPECT_NE(findGame(bingoGameTable(), c.game), nullptr) << c.game;
    // Lookup is exact, so a case change ("x game" against "X Game") or a trailing blank misses.
    // The placeholder texts kNoGame and kSelectGame are not games.
    EXPECT_EQ(findGame(bingoGameTable(), "x game"), nullptr);
    EXPECT_EQ(findGame(bingoGameTable(), "1 Line "), nullptr);
    EXPECT_EQ(findGame(bingoGameTable(), kNoGame), nullptr);
    EXPECT_EQ(findGame(bingoGameTable(), kSelectGame), nullptr);
}

using EvaluateCardTest = ModelTest;

// Row 3 with the free centre is four toggles. It meets "1 Line" and "1 Horizontal Line". "+ Plus
// Game" also needs column 3, "1 Line Hard Way" excludes lines through the centre, and "Cross Game"
// uses row 2 and column 3.
TEST_F(EvaluateCardTest, RowThreeMeetsOneLineButNotPlusOrHardWay)
{
    registerCard(1);
    for (const char* game : {"1 Line", "1 Horizontal Line", "+ Plus Game", "1 Line Hard Way", "Cross Game"}) {
        library.esps.clear();
        model.ClearAllCards(false);
        registerCard(1);
        model.status().setSelectorText(Selector::BingoGames, game);
        toggle(1, "...../...../xx.xx/...../.....");
        const bool met = std::string(game) == "1 Line" || std::string(game) == "1 Horizontal Line";
        EXPECT_EQ(library.esps.size(), met ? 1u : 0u) << game;
    }
}

TEST_F(EvaluateCardTest, NoGameSelectedStillHighlightsLines)
{
    registerCard(1);
    // None of these texts names a game; "blackout" misses only because lookup is case-sensitive. A
    // full card still turns every cell, centre included, to 'b', yet no ESP is sent.
    for (const char* text : {"{Select Game}", "| -None- |", "blackout"}) {
        model.status().setSelectorText(Selector::BingoGames, text);
        model.ClearMarks(1);
        toggle(1, "xxxxx/xxxxx/xx.xx/xxxxx/xxxxx");
        EXPECT_EQ(marks(1), "bbbbb/bbbbb/bbbbb/bbbbb/bbbbb");
    }
    EXPECT_TRUE(library.esps.empty());
}

TEST_F(EvaluateCardTest, ChoosingAGameEvaluatesNothingUntilTheNextToggle)
{
    registerCard(1);
    toggle(1, "xxxxx/...../...../...../.....");
    model.status().setSelectorText(Selector::BingoGames, "1 Line");
    EXPECT_TRUE(library.esps.empty());
    // Cell 7 is in row 2 and unrelated to row 1. This toggle triggers the evaluation that finds
    // row 1 already complete.
    model.ToggleCell(1, 7);
    EXPECT_EQ(espTexts(), std::vector<std::string>{kBingoEsp});
}

} // namespace
} // namespace bingo::test
