// The cells a card waits on, which the card frames: one call from the
// selected bingo game or jackpot, on a registered card playing this game.

#include "markings.h"
#include "modelfixture.h"

namespace bingo::test {
namespace {

struct WaitedCase {
    const char* name;
    const char* bingo;   // the selectors
    const char* jackpot;
    const char* marks;   // card 1's marks, laid out
    bool registered;
    bool newGame;        // the host's new-game line has come since
    const char* waited;  // the cells card 1 waits on
};

constexpr const char* kNone = "...../...../..*../...../.....";

const WaitedCase kCases[] = {
    {"OneCallFromALine", "1 Line", kSelectGame.data(), "xxxx./...../..*../...../.....", true, false,
     "....x/...../..*../...../....."},
    {"EitherOfTwoCells", "1 Line", kSelectGame.data(), "xxxx./x..../x.*../x..../.....", true, false,
     "....x/...../..*../...../x...."},
    {"TheJackpotToo", "1 Line", "4 Corners", "x.xxx/...../..*../...../x....", true, false,
     ".x.../...../..*../...../....x"},
    {"TheJackpotAlone", kSelectGame.data(), "4 Corners", "x...x/...../..*../...../x....", true, false,
     "...../...../..*../...../....x"},
    {"TwoToGo", "1 Line", "4 Corners", "xxx../...../..*../...../.....", true, false, kNone},
    {"Complete", "1 Line", kSelectGame.data(), "xxxxx/...../..*../...../.....", true, false, kNone},
    {"NoGameSelected", kSelectGame.data(), kSelectGame.data(), "xxxx./...../..*../...../.....", true, false,
     kNone},
    {"Unregistered", "1 Line", "4 Corners", "xxxx./...../..*../...../x...x", false, false, kNone},
    {"MarksFromTheGameGoneBy", "1 Line", "4 Corners", "xxxx./...../..*../...../x...x", true, true, kNone},
};

class WaitedCellsTest : public ModelTest, public ::testing::WithParamInterface<WaitedCase> {};

TEST_P(WaitedCellsTest, AreThoseOneCallFromTheSelectedGames)
{
    const WaitedCase& c = GetParam();
    for (int cell : cellsOf(c.marks))
        cardsOf(model).setMark(1, cell, MarkState::Marked);
    if (c.registered)
        registerCard(1);
    model.status().setSelectorText(Selector::BingoGames, c.bingo);
    model.status().setSelectorText(Selector::JackpotGames, c.jackpot);
    if (c.newGame)
        model.newGameStarted();
    EXPECT_EQ(boardOf(model.waitedCells(1)), c.waited);
    EXPECT_EQ(model.waitedCells(2), 0u) << "another card, unmarked, waits on nothing";
}

INSTANTIATE_TEST_SUITE_P(Cards, WaitedCellsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace bingo::test
