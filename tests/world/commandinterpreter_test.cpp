/*
 * Tests CommandInterpreter::run over a Room: each case runs one command after an existing line and
 * checks the ok flag and exactly what the chat gained. Further tests call all 75 numbers, then
 * clear the chat and quit.
 */
#include <gtest/gtest.h>

#include "qtprinting.h"

#include <QRegularExpression>
#include <QSet>

#include "world/commandinterpreter.h"

namespace bingo::world::test {
namespace {

struct CommandCase {
    const char* name;
    const char* command;
    bool ok;
    const char* chatAdds; // what the command adds to the chat
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

// As these cases show, say trims the name and drops one blank after the colon while keeping the
// rest, so two blanks become three after the two-blank separator. Game names must match in case,
// and a blank line is ok and adds nothing.
const CommandCase kCommands[] = {
    {"SayKeepsTheClosingBlank", "say Caller: B - 12 ", true, "Caller:  B - 12 \r\n"},
    {"SayTrimsTheName", "  say  Some One :  two blanks", true, "Some One:   two blanks\r\n"},
    {"EspComesFromTheSender", "esp Caller: hello", true, "ESP from Caller:  hello\r\n"},
    {"CallAGivenNumber", "call 12", true, "Caller:  B - 12 \r\n"},
    {"CallInColumnO", "call 70", true, "Caller:  O - 70 \r\n"},
    {"NewGameOfAGivenGame", "newgame 1 Line", true,
     "Caller:  *** Starting New Game ***\r\nCaller:  This game is 1 Line, jackpot 4 Corners\r\n"},
    {"SayNeedsAColon", "say Caller hello", false, ""},
    {"SayNeedsAName", "say : hello", false, ""},
    // Such a name's lines would read as ESPs the player received.
    {"NoNameBeginsAsAnEspDoes", "say ESP from Caller: hello", false, ""},
    {"EspFromNoNameBeginningAsAnEspDoes", "esp ESP from Caller: hello", false, ""},
    {"CallOutOfRange", "call 76", false, ""},
    {"CallNoNumber", "call twelve", false, ""},
    {"NewGameOfNoGame", "newgame 1 line", false, ""},
    {"UnknownCommand", "dance", false, ""},
    {"EmptyLine", "   ", true, ""},
};

class CommandTest : public ::testing::TestWithParam<CommandCase> {
protected:
    // room is declared before commands, so it is built first and is ready when the interpreter is
    // given it.
    CommandTest()
        : room(RoomOptions{"Caller", "Player", "X Game", "4 Corners"})
        , commands(room)
    {
    }
    Room room;
    CommandInterpreter commands;
};

TEST_P(CommandTest, ChangesTheChatAsAsked)
{
    const CommandCase& c = GetParam();
    // A line already in the chat makes the check prove that the command only appends to it.
    room.say("Someone", "before");
    const QString before = room.chat().text();
    const CommandResult result = commands.run(c.command);
    EXPECT_EQ(result.ok, c.ok) << result.text.toStdString();
    EXPECT_FALSE(result.quit);
    EXPECT_EQ(room.chat().text(), before + c.chatAdds);
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandTest, ::testing::ValuesIn(kCommands),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandTest, CallsEveryNumberOnceInItsColumnThenRefuses)
{
    static const QRegularExpression call("^Caller:  ([BINGO]) - (\\d+) $");
    QSet<int> seen;
    for (int i = 0; i < 75; ++i) {
        const CommandResult result = commands.run("call");
        ASSERT_TRUE(result.ok) << result.text.toStdString();
        const auto m = call.match(result.text);
        ASSERT_TRUE(m.hasMatch()) << result.text.toStdString();
        const int n = m.captured(2).toInt();
        // The column letter is "BINGO" indexed by (n - 1) / 15: 15 gives 0, B; 16 gives 1, I; and
        // 75 gives 4, O.
        EXPECT_EQ(m.captured(1), QString(QChar("BINGO"[(n - 1) / 15]))) << n;
        EXPECT_FALSE(seen.contains(n)) << n;
        seen.insert(n);
    }
    EXPECT_EQ(room.called().count(), 75);
    // After 75 calls no number is left, and 5 has already been called, so both are refused.
    EXPECT_FALSE(commands.run("call").ok);
    EXPECT_FALSE(commands.run("call 5").ok);
}

TEST_F(CommandTest, ClearEmptiesTheChatAndQuitAsksToStop)
{
    commands.run("say Caller: hi");
    EXPECT_TRUE(commands.run("clear").ok);
    EXPECT_EQ(room.chat().text(), "");
    EXPECT_EQ(commands.run("chat").text, "");
    const CommandResult quit = commands.run("quit");
    EXPECT_TRUE(quit.ok);
    EXPECT_TRUE(quit.quit);
}

} // namespace
} // namespace bingo::world::test
