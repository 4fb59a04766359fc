// The games a host's line names.

#include <gtest/gtest.h>

#include <string>

#include "chat/announcement.h"

namespace bingo::test {
namespace {

std::string named(const Game* game) { return game ? std::string(game->name) : "-"; }

// One selector's reading as a row writes it: the game, "-" for none, "two" for two different games.
std::string reading(const Game* game, bool two) { return two ? "two" : named(game); }

TEST(Announcement, NamesTheGamesAsAPlayerReadsThem)
{
    struct Row {
        const char* said;
        const char* bingo;
        const char* jackpot;
    };
    const Row table[] = {
        {"This game is 1 Line, jackpot 4 Corners", "1 Line", "4 Corners"},
        {"Next up: 1 Line Hard Way!", "1 Line Hard Way", "-"},      // the longest name at one place
        {"jackpot is Inner Square, game is x game", "X Game", "Inner Square"}, // any case for longer names
        {"JACKPOT: 4 corners. Bingo: Cupids Arrow", "Cupids Arrow", "4 Corners"},
        {"This game is 4 Corners", "4 Corners", "-"},               // no jackpot without the word
        {"Playing GO now", "GO", "-"},
        {"let's go everyone, gin and tonic", "-", "-"},             // short names only as written
        {"Blackouts and 2 Linesmen", "-", "-"},                     // only whole names
        {"jackpot 1 Line", "-", "-"},                                // the jackpot table only after "jackpot"
        {"Tonight: + Plus Game", "+ Plus Game", "-"},
        {"Next up: Blackout! Jackpot is Inner Square", "Blackout", "Inner Square"},
        {"This game is 3 Vertical Lines", "3 Vertical Lines", "-"},  // beside "3 Lines"
        {"This game is 3 Lines", "3 Lines", "-"},
        {"Lucky Sevens for everyone, GOod luck", "-", "-"},          // names inside other words
        {"Plus 4 Corners, jackpot 4 Corners", "Plus 4", "4 Corners"}, // overlapping names count once: the first
        {"Welcome all, cards ready? Cheers!", "-", "-"},             // no game named
        {"", "-", "-"},
    };
    for (const Row& row : table) {
        const Announcement a = announcedGames(row.said);
        EXPECT_EQ(reading(a.bingo, a.twoBingo), row.bingo) << row.said;
        EXPECT_EQ(reading(a.jackpot, a.twoJackpot), row.jackpot) << row.said;
    }
}

// What hosts say as a game starts, and what the card must take from it.
TEST(Announcement, ReadsTheHostsPhrasings)
{
    struct Row {
        const char* name;
        const char* said;
        const char* bingo;   // "two": two different games named, none taken
        const char* jackpot;
    };
    const Row table[] = {
        {"a jackpot game right before the word", "Next up is Blackout, with a 4 Corners jackpot", "Blackout",
         "4 Corners"},
        {"\"jackpots\" is the word too, and takes its names", "Jackpots tonight: 4 Corners", "-", "4 Corners"},
        {"the last game is not this one", "Last game was Blackout, this game is 1 Line", "1 Line", "-"},
        {"the jackpot's name before the word, the game's before that", "Playing X game with an Inner Square jackpot",
         "X Game", "Inner Square"},
        {"a correction names the games anew", "Sorry, my mistake. This game is 4 Lines, jackpot 4 Corners", "4 Lines",
         "4 Corners"},
        {"the past ends at \"this\" within a clause", "Last game was Blackout and this game is Twisted T", "Twisted T",
         "-"},
        {"\"last game\" of the evening, as it is", "Last game tonight is Hour Glass, jackpot Inner Square", "Hour Glass",
         "Inner Square"},
        {"a jackpot gone by", "Bingo game is Double Dozen, the jackpot was Inner Square last time", "Double Dozen", "-"},
        {"the past ends with its sentence", "That was Blackout. Now GIN, jackpot 4 Corners", "GIN", "4 Corners"},
        {"two bingo games: none taken", "This game is 1 Line or 2 Lines", "two", "-"},
        {"two jackpot games: none taken", "Lets play Window Pane! Jackpot is 4 Corners or Inner Square", "Window Pane",
         "two"},
        {"a past game named before its framing reads as a second game", "Blackout was last game, this game is L Game",
         "two", "-"},
        {"the same game twice is one game", "This game is 2 Lines. 2 Lines, everyone!", "2 Lines", "-"},
        {"the jackpot first, before the word", "4 Corners jackpot tonight, game is Cross Game", "Cross Game",
         "4 Corners"},
        {"a game that is no jackpot game right before the word stays the game", "Blackout jackpot 4 Corners",
         "Blackout", "4 Corners"},
        {"a caller's own words around the names", "Caller's choice: 3 Lines Hard Way with jackpot 4 Corners",
         "3 Lines Hard Way", "4 Corners"},
        {"a long name that begins another counts once", "Next game: Plus 4 Corners", "Plus 4", "-"},
    };
    for (const Row& row : table) {
        const Announcement a = announcedGames(row.said);
        EXPECT_EQ(reading(a.bingo, a.twoBingo), row.bingo) << row.name << ": " << row.said;
        EXPECT_EQ(reading(a.jackpot, a.twoJackpot), row.jackpot) << row.name << ": " << row.said;
    }
}

} // namespace
} // namespace bingo::test
