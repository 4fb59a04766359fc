// The selectors the card sets for the game Next Game started: the host's
// latest announcement, never over the player's own pick.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/nextgame.h"
#include "board/boardpresenter.h"
#include "host/cardregistration.h"
#include "link/automark.h"
#include "link/qtunicodefacts.h"
#include "support/fakes.h"
#include "support/libraryports.h"
#include "support/manualtimer.h"

namespace bingo::test {
namespace {

// Formats a line as the chat shows it: the speaker "Caller", two spaces, the text and a CRLF
// ending.
std::string line(const std::string& text) { return "Caller:  " + text + "\r\n"; }

// Next Game's parts over a library that answers at once: the world's chat is
// the board's, and the card looks at it as each line comes.
struct NextGameRig {
    // Members are built in declaration order, so each part's constructor gets parts that already
    // exist. The library comes before its ports, and the model before registration, automark,
    // board and Next Game.
    FakeLibrary library;
    LibraryPorts ports{library};
    FakeDialogs dialogs;
    FixedClock clock;
    ManualTimer timer;
    CardModel model{clock};
    QtUnicodeFacts unicode;
    CardRegistration registration{model, ports, ports, dialogs, unicode};
    Automark automark{model, ports, timer};
    // The board's clock always answers 0 and its refresh request does nothing, so only the chat it
    // reads drives it here.
    BoardPresenter board{model, [] { return 0; }, [] {}};
    NextGame nextGame{model, registration, automark, board, dialogs};

    // The chat only grows, and the board gets all of it every time, not just the new lines. The
    // board reads first and Next Game is told afterwards.
    void hostSays(const std::string& lines)
    {
        library.chat += lines;
        board.chatRead(library.chat);
        nextGame.chatRead(false);
    }
    std::string selected() const
    {
        // Joins both selectors as "bingo | jackpot", the same form as the expected column.
        return model.status().bingoGamesText() + " | " + model.status().jackpotGamesText();
    }
};

TEST(NextGamePicks, TheCardSetsOnlyWhatItPickedItselfThisGameOrWhatReadsSelectGame)
{
    // playerDoes runs after Next Game has set its picks. hostSays is then added to the chat, and
    // selected is the pair expected after that.
    struct Row {
        const char* name;
        std::function<void(CardModel&)> playerDoes;
        std::string hostSays;
        const char* selected;
    };
    const auto nothing = [](CardModel&) {};
    const std::string correction = line("Sorry, my mistake. This game is 4 Lines, jackpot Inner Square");
    const Row table[] = {
        {"the card's own picks follow a correction", nothing, correction, "4 Lines | Inner Square"},
        {"the player's own pick stays",
         [](CardModel& m) { m.status().setSelectorText(Selector::BingoGames, "X Game"); }, correction,
         "X Game | Inner Square"},
        {"a selector put back to {Select Game} is set again",
         [](CardModel& m) { m.status().editSelectorText(Selector::JackpotGames, ""); }, line("This game is 4 Lines"),
         "4 Lines | 4 Corners"},
        {"a line that names two games sets nothing", nothing, line("Hmm, 1 Line or 2 Lines"),
         "Blackout | 4 Corners"},
        {"the next game waits for its own Next Game", nothing,
         line("*** Starting New Game ***") + line("This game is GO, jackpot Inner Square"), "Blackout | 4 Corners"},
        {"a full clear ends the game", [](CardModel& m) { m.ClearAllCards(false); }, correction,
         "{Select Game} | {Select Game}"},
    };
    // Each row starts a fresh rig, so no row's picks or chat reach the next.
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        NextGameRig rig;
        rig.model.cardRegistered(1);
        // Before the row's own steps, the new-game line and the announcement come first, then the
        // model's new game, then Next Game. The assert checks the starting picks, Blackout | 4
        // Corners, that every row builds on.
        rig.hostSays(line("*** Starting New Game ***") + line("Next up is Blackout, with a 4 Corners jackpot"));
        rig.model.newGameStarted(); // as automark tells it
        rig.nextGame.run();
        ASSERT_EQ(rig.selected(), "Blackout | 4 Corners");
        ASSERT_TRUE(rig.model.cards().isRegistered(1));

        row.playerDoes(rig.model);
        rig.hostSays(row.hostSays);
        EXPECT_EQ(rig.selected(), row.selected);
    }
}

} // namespace
} // namespace bingo::test
