// The games a host's line names.

#include <gtest/gtest.h>

#include <string>

#include "chat/announcement.h"

namespace bingo::test {
namespace {

std::string named(const Game* game) { return game ? std::string(game->name) : "-"; }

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
        {"Plus 4 Corners, jackpot 4 Corners", "4 Corners", "4 Corners"}, // overlapping: the longer
        {"Welcome all, cards ready? Cheers!", "-", "-"},             // no game named
        {"", "-", "-"},
    };
    for (const Row& row : table) {
        const Announcement a = announcedGames(row.said);
        EXPECT_EQ(named(a.bingo), row.bingo) << row.said;
        EXPECT_EQ(named(a.jackpot), row.jackpot) << row.said;
    }
}

} // namespace
} // namespace bingo::test
