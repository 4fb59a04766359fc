/*
 * Checks that chatevents::chat packs chat text into JSON event lines no longer than a byte limit.
 * It splits between CR LF line ends and cuts an over-long line without breaking a character or an
 * escape. It also checks that reset and alive each give a single JSON object ending in a line
 * feed. Each split case parses every event back with QJsonDocument and compares the recovered
 * texts in order.
 */
#include <gtest/gtest.h>

#include "qtprinting.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "world/chatevents.h"

namespace bingo::world::test {
namespace {

// With 64-byte event lines, `{"event":"chat","text":"` and `"}\n` leave 37
// bytes of escaped text, and a line cut to fit keeps 33 bytes before its \r\n.
constexpr qsizetype kSmallEvent = 64;

struct SplitCase {
    const char* name;
    QString lines;
    QStringList events; // the texts the watcher reads
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

const SplitCase kSplits[] = {
    {"LinesThatFitShareAnEvent", "A:  hi\r\nB:  yo\r\n", {"A:  hi\r\nB:  yo\r\n"}},
    {"AnAppendIsSplitAtLineEnds", "A:  1234567890\r\nB:  1234567890\r\nC:  1234567890\r\n",
     {"A:  1234567890\r\nB:  1234567890\r\n", "C:  1234567890\r\n"}},
    {"ALineTooLongIsCutAndKeepsItsLineEnd", "A:  hi\r\n" + QString(50, 'x') + "\r\nB:  yo\r\n",
     {"A:  hi\r\n", QString(33, 'x') + "\r\n", "B:  yo\r\n"}},
    {"ACutKeepsWholeTwoByteCharacters", QString(20, QChar(0xE9)) + "\r\n", {QString(16, QChar(0xE9)) + "\r\n"}},
    {"ACutKeepsWholeEscapes", "a" + QString(20, '"') + "\r\n", {"a" + QString(16, '"') + "\r\n"}},
    {"ACutKeepsWholeControlEscapes", "ab" + QString(10, QChar(1)) + "\r\n", {"ab" + QString(5, QChar(1)) + "\r\n"}},
    {"ACutKeepsWholeSurrogatePairs", "a" + QString::fromUtf8("\xF0\x9F\x98\x80").repeated(10) + "\r\n",
     {"a" + QString::fromUtf8("\xF0\x9F\x98\x80").repeated(8) + "\r\n"}},
};

class ChatEventSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(ChatEventSplit, EveryEventIsWholeLinesWithinTheLimit)
{
    const SplitCase& c = GetParam();
    const QList<QByteArray> events = chatevents::chat(c.lines, kSmallEvent);
    QStringList texts;
    for (const QByteArray& event : events) {
        EXPECT_LE(event.size(), kSmallEvent) << event.toStdString();
        ASSERT_TRUE(event.endsWith('\n'));
        ASSERT_EQ(event.count('\n'), 1) << "one line";
        QJsonParseError error{};
        const QJsonObject object = QJsonDocument::fromJson(event, &error).object();
        ASSERT_EQ(error.error, QJsonParseError::NoError) << event.toStdString();
        EXPECT_EQ(object.value("event"), QJsonValue("chat"));
        EXPECT_FALSE(object.contains("ok"));
        texts += object.value("text").toString();
    }
    EXPECT_EQ(texts, c.events);
}

INSTANTIATE_TEST_SUITE_P(Splits, ChatEventSplit, ::testing::ValuesIn(kSplits),
                         [](const auto& info) { return std::string(info.param.name); });

// The reset text goes out whole, with its quotes, backslash, tab and CR LF, and an empty text
// still yields a text member.
TEST(ChatEvents, ResetAndAliveAreOneObjectALine)
{
    const QString chat = QString::fromUtf8("ESP from Caller:  \"¦¦¦¦\" \\ \t\r\n");
    const QByteArray reset = chatevents::reset(chat);
    ASSERT_TRUE(reset.endsWith('\n'));
    EXPECT_EQ(QJsonDocument::fromJson(reset).object(), (QJsonObject{{"event", "reset"}, {"text", chat}}));
    EXPECT_EQ(QJsonDocument::fromJson(chatevents::reset(u"")).object(), (QJsonObject{{"event", "reset"}, {"text", ""}}));
    EXPECT_EQ(chatevents::alive(), "{\"event\":\"alive\"}\n");
}

} // namespace
} // namespace bingo::world::test
