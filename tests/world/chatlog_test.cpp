#include <gtest/gtest.h>

#include "qtprinting.h"

#include "world/chatlog.h"

namespace bingo::world::test {
namespace {

TEST(ChatLog, LinesEndWithCrLfAndEspsNameTheirSender)
{
    ChatLog chat;
    chat.say("Caller", "B - 12 ");
    chat.esp("Caller", "hello");
    chat.say("Fake", "x\r\nCaller:  O - 70 ");
    EXPECT_EQ(chat.text(), "Caller:  B - 12 \r\n"
                           "ESP from Caller:  hello\r\n"
                           "Fake:  x  Caller:  O - 70 \r\n");
}

TEST(ChatLog, KeepsTheLast64000CharactersCutAtTheFront)
{
    ChatLog chat;
    QString everything;
    for (int i = 0; i < 3000; ++i) {
        const QString text = QStringLiteral("%1 said some more words %1").arg(i, 4, 10, QLatin1Char('0'));
        chat.say("Caller", text);
        everything += "Caller:  " + text + "\r\n";
    }
    ASSERT_GT(everything.size(), 64000);
    EXPECT_EQ(chat.text(), everything.right(64000));

    // A line whose speaker was cut short (lines of 41 characters leave "aller:  " of
    // the oldest one) names nobody; whole lines still do.
    const QString cutLine = chat.text().left(chat.text().indexOf("\r\n"));
    ASSERT_TRUE(cutLine.startsWith("aller:  ")) << cutLine.toStdString();
    EXPECT_EQ(chat.whoSaidIt(cutLine.mid(8)), "");
    EXPECT_EQ(chat.whoSaidIt("2999 said"), "Caller");
    EXPECT_EQ(chat.whoSaidIt("0001 said"), "");
    EXPECT_TRUE(chat.cut());

    // Cut right after a line end, the first line is whole and no cut is said.
    ChatLog exact;
    const QString line = QStringLiteral("Bob:  ") + QString(64000 - 8, 'x'); // 64,000 with its CR LF
    exact.say("Bob", QString(64000 - 8, 'y'));
    exact.say("Bob", QString(64000 - 8, 'x'));
    EXPECT_EQ(exact.text(), line + "\r\n");
    EXPECT_FALSE(exact.cut());
    exact.clear();
    EXPECT_FALSE(exact.cut());
}

TEST(ChatLog, CountsCharactersAsCodePointsAndKeepsThemWhole)
{
    ChatLog chat;
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two UTF-16 units
    QString everything;
    for (int i = 0; i < 4000; ++i) {
        chat.say("Caller", face.repeated(10));
        everything += "Caller:  " + face.repeated(10) + "\r\n";
    }
    const QList<uint> characters = everything.toUcs4();
    ASSERT_GT(characters.size(), 64000);
    EXPECT_EQ(chat.text().toUcs4().size(), 64000);
    EXPECT_EQ(chat.text(), QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()) +
                                                 characters.size() - 64000,
                                             64000));

    // Half a pair is no character: it reaches the chat as U+FFFD.
    ChatLog halves;
    halves.say(QString(QChar(0xD83D)), QString(QChar(0xDE00)) + "x" + QChar(0xD83D));
    EXPECT_EQ(halves.text(), QString::fromUtf8("\xEF\xBF\xBD:  \xEF\xBF\xBDx\xEF\xBF\xBD\r\n"));
}

TEST(ChatLog, WhoSaidItNamesTheLatestLineThatSaidTheText)
{
    ChatLog chat;
    chat.say("Host", "*** Starting New Game ***");
    chat.say("Other", "*** Starting New Game *** again");
    chat.esp("Caller", "the record");
    chat.say("Player", "hi");
    EXPECT_EQ(chat.whoSaidIt("*** Starting New Game ***"), "Other");
    EXPECT_EQ(chat.whoSaidIt("the record"), "ESP from Caller");
    EXPECT_EQ(chat.whoSaidIt("Player"), "") << "a speaker's name is not what was said";
    EXPECT_EQ(chat.whoSaidIt(""), "");
    chat.clear();
    EXPECT_EQ(chat.text(), "");
    EXPECT_EQ(chat.whoSaidIt("hi"), "");
}

} // namespace
} // namespace bingo::world::test
