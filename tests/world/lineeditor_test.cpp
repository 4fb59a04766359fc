#include <gtest/gtest.h>

#include "qtprinting.h"

#include "world/lineeditor.h"

namespace bingo::world::test {
namespace {

struct KeyCase {
    const char* name;
    QByteArray keys;
    QStringList lines;  // the command lines the keys complete
    QByteArray typed;   // what stays typed after them
    bool endOfInput;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

const KeyCase kKeys[] = {
    {"EnterCompletesALine", "status\r", {"status"}, "", false},
    {"BackspaceErasesAWholeCharacter", "caf\xC3\xA9\x7F\x7F", {}, "ca", false},
    {"ArrowKeysAndAltKeysAreIgnored", "ca\x1B[Dll 1\x1BOA2\x1B" "b\x1B[1;5C\r", {"call 12"}, "", false},
    {"CtrlUErasesTheLine", "junk\x15" "call\r", {"call"}, "", false},
    {"CtrlWErasesAWord", "say Bob: hi there  \x17you\r", {"say Bob: hi you"}, "", false},
    {"PastedLinesEachComplete", "call 1\ncall 2\ncall", {"call 1", "call 2"}, "call", false},
    {"CtrlDOnAnEmptyLineEndsTheInput", "status\r\x04" "ignored\r", {"status"}, "", true},
    {"CtrlDAfterTextDoesNot", "stat\x04", {}, "stat", false},
    {"OtherControlKeysAreIgnored", "sta\ttus\x07\r", {"status"}, "", false},
};

class LineEditorKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(LineEditorKeys, TurnKeysIntoCommandLines)
{
    const KeyCase& c = GetParam();
    LineEditor editor("world> ");
    const LineEditor::Step step = editor.feed(c.keys);
    EXPECT_EQ(step.lines, c.lines);
    EXPECT_EQ(editor.typed(), c.typed);
    EXPECT_EQ(step.endOfInput, c.endOfInput);
}

INSTANTIATE_TEST_SUITE_P(Keys, LineEditorKeys, ::testing::ValuesIn(kKeys),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LineEditor, TheTerminalShowsWhatIsTypedBelowTheRoomsLines)
{
    LineEditor editor("world> ");
    // Key by key, each typed key is echoed; an erased one redraws the line.
    EXPECT_EQ(editor.feed("s").echo, "s");
    EXPECT_EQ(editor.feed("tx").echo, "tx");
    EXPECT_EQ(editor.feed("\x7F").echo, "\r\x1B[Kworld> st");
    // A line of the room goes above, and what is typed stays.
    EXPECT_EQ(editor.above(QString::fromUtf8("Caller:  B - 12 ¦")),
              "\r\x1B[K" + QString::fromUtf8("Caller:  B - 12 ¦").toUtf8() + "\n\r\x1B[Kworld> st");
    // Enter shows the whole command line; the next prompt is drawn after the command's output.
    EXPECT_EQ(editor.feed("atus\r").echo, "\r\x1B[Kworld> status\n");
    EXPECT_EQ(editor.promptLine(), "\r\x1B[Kworld> ");
}

} // namespace
} // namespace bingo::world::test
