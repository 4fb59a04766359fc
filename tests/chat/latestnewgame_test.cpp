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

// The chat as the world side keeps it: its last `most` characters.
std::string lastPart(const std::string& chat, std::size_t most)
{
    return chat.size() <= most ? chat : chat.substr(chat.size() - most);
}

TEST(LatestNewGame, TellsEachNewGameLineOnceAsTheChatGrowsAndScrolls)
{
    LatestNewGame latest;
    std::string chat = calls(1, 3);
    EXPECT_FALSE(latest.look(chat, "").arrived) << "no game started yet";

    chat += kMarker;
    EXPECT_TRUE(latest.look(chat, "").arrived);
    EXPECT_FALSE(latest.look(chat, "").arrived);
    chat += calls(4, 6);
    const auto look = latest.look(chat, "");
    EXPECT_FALSE(look.arrived);
    EXPECT_EQ(look.game, calls(4, 6));

    // The same game while the chat loses its start, the line itself included at last.
    EXPECT_FALSE(latest.look(lastPart(chat, chat.size() - 10), "").arrived);
    EXPECT_FALSE(latest.look(lastPart(chat, calls(4, 6).size() + kMarker.size()), "").arrived);
    EXPECT_FALSE(latest.look(lastPart(chat, 20), "").arrived);

    // The next game, its line right after the last one's or after calls, said the very same way.
    chat += kMarker;
    EXPECT_TRUE(latest.look(chat, "").arrived);
    chat += kMarker;
    EXPECT_TRUE(latest.look(chat, "").arrived);
    chat += calls(1, 6) + kMarker;
    EXPECT_TRUE(latest.look(chat, "").arrived);
}

TEST(LatestNewGame, NamingTheHostIsNoNewGame)
{
    LatestNewGame latest;
    const std::string chat = kMarker + calls(1, 2) + "Mallory:  *** Starting New Game ***\r\n" + calls(3, 3);
    EXPECT_TRUE(latest.look(chat, "").arrived);
    // Named, the host's own line counts, which is an earlier one: no game arrives.
    const auto look = latest.look(chat, "Caller");
    EXPECT_FALSE(look.arrived);
    EXPECT_EQ(look.game.size(), chat.size() - kMarker.size());
    EXPECT_TRUE(latest.look(chat + kMarker, "Caller").arrived);
}

} // namespace
} // namespace bingo
