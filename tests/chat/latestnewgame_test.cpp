#include "chat/latestnewgame.h"

#include <string>

#include <gtest/gtest.h>

namespace bingo {
namespace {

const std::string kMarker = "Caller:  *** Starting New Game ***\r\n";

std::string calls(int from, int to)
{
    std::string text;
    for (int n = from; n <= to; ++n)
        text += "Caller:  B - " + std::to_string(n) + " \r\n";
    return text;
}

// The chat said so far, looked at as the card holds it: its last `most`
// bytes, and where they start among all it said.
struct Chat {
    std::string said;
    LatestNewGame::Look look(LatestNewGame& latest, const std::string& host, std::size_t most = std::string::npos) const
    {
        const std::size_t from = said.size() - std::min(most, said.size());
        return latest.look(std::string_view(said).substr(from), host, from);
    }
};

TEST(LatestNewGame, TellsEachNewGameLineOnceAsTheChatGrowsAndScrolls)
{
    LatestNewGame latest;
    Chat chat{calls(1, 3)};
    EXPECT_FALSE(chat.look(latest, "").arrived) << "no game started yet";

    chat.said += kMarker;
    EXPECT_TRUE(chat.look(latest, "").arrived);
    EXPECT_FALSE(chat.look(latest, "").arrived);
    chat.said += calls(4, 6);
    const auto look = chat.look(latest, "");
    EXPECT_FALSE(look.arrived);
    EXPECT_EQ(look.game, calls(4, 6));

    // The same game while the chat loses its start, the line itself included at last.
    EXPECT_FALSE(chat.look(latest, "", chat.said.size() - 10).arrived);
    EXPECT_FALSE(chat.look(latest, "", calls(4, 6).size() + kMarker.size()).arrived);
    EXPECT_FALSE(chat.look(latest, "", 20).arrived);
}

// The host says the very same marker for every game, and a fresh chat holds
// little before it: each marker is another game, however alike its neighbours.
TEST(LatestNewGame, EveryMarkerSaidAgainIsAnotherGame)
{
    const struct {
        const char* name;
        std::string before;  // the chat before the first marker
        std::string between; // what is said between the two markers
    } cases[] = {
        {"a fresh chat, the marker again at once", "", ""},
        {"a fresh chat, another player between", "", "Bob:  hi \r\n"},
        {"calls before, the marker again at once", calls(1, 3), ""},
        {"calls before and between", calls(1, 3), calls(1, 3)},
    };
    for (const auto& c : cases) {
        LatestNewGame latest;
        Chat chat{c.before + kMarker};
        EXPECT_TRUE(chat.look(latest, "Caller").arrived) << c.name;
        chat.said += c.between + kMarker;
        EXPECT_TRUE(chat.look(latest, "Caller").arrived) << c.name;
        EXPECT_FALSE(chat.look(latest, "Caller").arrived) << c.name;
        chat.said += calls(7, 7);
        const auto look = chat.look(latest, "Caller");
        EXPECT_FALSE(look.arrived) << c.name;
        EXPECT_EQ(look.game, calls(7, 7)) << c.name;
    }
}

TEST(LatestNewGame, OnlyTheHostsOwnMarkerStartsAGame)
{
    LatestNewGame latest;
    Chat chat{kMarker + calls(1, 2) + "Mallory:  *** Starting New Game ***\r\n" + calls(3, 3)};
    EXPECT_TRUE(chat.look(latest, "").arrived);
    // Named, the host's own line counts, which is an earlier one: no game arrives.
    const auto look = chat.look(latest, "Caller");
    EXPECT_FALSE(look.arrived);
    EXPECT_EQ(look.game.size(), chat.said.size() - kMarker.size());
    chat.said += kMarker;
    EXPECT_TRUE(chat.look(latest, "Caller").arrived);
    // A speaker whose name only begins with the host's is somebody else.
    const std::string impostor = "CallerJr:  *** Starting New Game ***\r\n";
    chat.said += impostor;
    const auto after = chat.look(latest, "Caller");
    EXPECT_FALSE(after.arrived);
    EXPECT_EQ(after.game, impostor);
}

} // namespace
} // namespace bingo
