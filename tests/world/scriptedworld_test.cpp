/*
 * Tests ScriptedWorld, which answers JSON request lines as a world would. A table of conversations
 * is fed request by request through one Peer, and each reply is compared byte for byte. Scripted
 * actions queued for an op replace its next answers in order before normal answers resume. A chat
 * limit trims the chat, and events report what a watch is told.
 */
#include <gtest/gtest.h>

#include <vector>

#include "qtprinting.h"

#include "world/scriptedworld.h"

namespace bingo::world::test {
namespace {

// A conversation on one connection: each request line and the reply line it gets.
struct Exchange {
    // One JSON request line, without its newline.
    const char* request;
    // The exact reply expected; the test adds the trailing newline before comparing.
    const char* reply;
};

// One parameterized case; its name is used as the test name, and its exchanges run on a single
// peer in order.
struct ConversationCase {
    const char* name;
    // Passed to setWatchOffered before the exchanges, and also the expected value of peer.watching
    // afterwards.
    bool watchOffered;
    std::vector<Exchange> exchanges;
};

// Lets GoogleTest print a case by its name instead of its raw bytes.
void PrintTo(const ConversationCase& c, std::ostream* os) { *os << c.name; }

const char* const kOk = R"({"ok":true})";

// The cases show that a poke needs a conversation opened earlier on the same peer for that item,
// and that an open of another service opens none. They also show that a watch is an unknown op
// unless offered.
const ConversationCase kConversations[] = {
    {"RegistrationOpensThenPokes", false,
     {{R"({"op":"open","service":"WorldsApi","topic":"WorldsApi_Register"})", kOk},
      {R"({"op":"poke","item":"WorldsApi_Register","data":"x"})", kOk},
      {R"({"op":"poke","item":"WorldsApi_Unregister","data":"x"})",
       R"({"error":"no conversation for that item","ok":false})"}}},
    {"PokeWithoutConversation", false,
     {{R"({"op":"poke","item":"WorldsApi_Register","data":"x"})",
       R"({"error":"no conversation for that item","ok":false})"}}},
    {"OpenOfAnotherService", false,
     {{R"({"op":"open","service":"Other","topic":"WorldsApi_Register"})",
       R"({"error":"no such conversation","ok":false})"},
      {R"({"op":"poke","item":"WorldsApi_Register","data":"x"})",
       R"({"error":"no conversation for that item","ok":false})"}}},
    {"RoutinesSucceed", false,
     {{R"({"op":"InitDDE","link":"Bingo Qiv"})", R"({"ok":true,"result":1})"},
      {R"({"op":"WAIsWaThere"})", R"({"ok":true,"result":1})"},
      {R"({"op":"WAKillDDE"})", R"({"ok":true,"result":1})"}}},
    {"ChatAndSpeaker", false,
     {{R"({"op":"GetWAText","link":"Bingo Qiv"})", R"({"ok":true,"text":"Host: hi\r\n"})"},
      {R"({"op":"WhoSaidIt","link":"Bingo Qiv","text":"hi"})", R"({"name":"Host","ok":true})"},
      {R"({"op":"WAESP","link":"Bingo Qiv","message":"m","avatar":"Host"})", kOk}}},
    {"WatchNotOffered", false,
     {{R"({"op":"watch","link":"Bingo Qiv"})", R"({"error":"unknown op","ok":false})"}}},
    {"WatchOffered", true,
     {{R"({"op":"watch","link":"Bingo Qiv"})", R"({"ok":true,"text":"Host: hi\r\n"})"}}},
    {"NotARequest", false, {{"garbage", R"({"error":"unknown op","ok":false})"}}},
};

class ScriptedWorldTest : public ::testing::TestWithParam<ConversationCase> {};

TEST_P(ScriptedWorldTest, AnswersAsTheCardExpects)
{
    const ConversationCase& c = GetParam();
    ScriptedWorld world;
    // The chat and speaker supply the text that GetWAText, WhoSaidIt and an offered watch reply
    // with.
    world.setChat("Host: hi\r\n");
    world.setSpeaker("Host");
    world.setWatchOffered(c.watchOffered);
    // The peer carries state between requests, such as an open conversation or a watch, so one
    // instance serves the whole case.
    ScriptedWorld::Peer peer;
    for (const Exchange& e : c.exchanges) {
        const ScriptedWorld::Answer answer = world.answer(peer, ScriptedWorld::parse(e.request));
        // Nothing is scripted here, so every answer must be a plain reply line.
        EXPECT_FALSE(answer.scripted) << e.request;
        EXPECT_EQ(answer.reply, QByteArray(e.reply) + '\n') << e.request;
    }
    // Only the watch case that is offered leaves the peer watching; a refused watch or any other
    // request does not.
    EXPECT_EQ(peer.watching, c.watchOffered);
}

INSTANTIATE_TEST_SUITE_P(Conversations, ScriptedWorldTest, ::testing::ValuesIn(kConversations),
                         [](const auto& info) { return std::string(info.param.name); });

// A scripted action takes the place of one answer, in order, then the normal answers come back.
TEST(ScriptedWorldScript, TakesThePlaceOfTheNextAnswersInOrder)
{
    ScriptedWorld world;
    // Two actions are queued for GetWAText and are taken one per request, first the stall, then
    // the raw bytes.
    world.script("GetWAText", WorldAction::stall());
    world.script("GetWAText", WorldAction::raw("junk\n"));
    ScriptedWorld::Peer peer;
    const auto read = ScriptedWorld::parse(R"({"op":"GetWAText","link":"Bingo Qiv"})");
    const auto first = world.answer(peer, read);
    const auto second = world.answer(peer, read);
    ASSERT_TRUE(first.scripted && second.scripted);
    EXPECT_EQ(first.scripted->kind, WorldAction::Kind::Stall);
    EXPECT_EQ(second.scripted->bytes, "junk\n");
    // The queue is now empty, so a normal reply comes back; setChat was never called, so the text
    // is empty.
    EXPECT_EQ(world.answer(peer, read).reply, R"({"ok":true,"text":""})" "\n");
    // Scripted answers are not counted as chat reads, so only this third request counts.
    EXPECT_EQ(world.chatReads(), 1);
}

// What a watch is told of the chat, and what a read gives after it: the chat keeps its last characters.
TEST(ScriptedWorldChat, EventsTellWhatChangedAndTheChatKeepsItsEnd)
{
    ScriptedWorld world;
    // With a limit of 6, the chat keeps only its last six characters.
    world.setChatLimit(6);
    EXPECT_EQ(world.say("abcd"), R"({"event":"chat","text":"abcd"})" "\n");
    EXPECT_EQ(world.say("efgh"), R"({"event":"chat","text":"efgh"})" "\n");
    // "abcd" + "efgh" is eight characters; the last six are "cdefgh".
    EXPECT_EQ(world.chat(), "cdefgh");
    // A reset's text is trimmed the same way: "0123456789" keeps its last six, "456789".
    EXPECT_EQ(world.reset("0123456789"), R"({"event":"reset","text":"456789"})" "\n");
    ScriptedWorld::Peer peer;
    // A read after the reset returns the trimmed chat that the reset left.
    EXPECT_EQ(world.answer(peer, ScriptedWorld::parse(R"({"op":"GetWAText"})")).reply,
              R"({"ok":true,"text":"456789"})" "\n");
}

} // namespace
} // namespace bingo::world::test
