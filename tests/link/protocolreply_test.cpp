/*
 * Checks how one reply line from the world side is read: which lines count as a reply, where the
 * length bound falls, and that the quick reader gives the same result as a reader built on Qt's
 * JSON alone. readReplyLine is the main entry under test. readFlatObject is also checked directly
 * on the usual line shapes, and each object it builds is compared with lineObjectOf applied to
 * Qt's parse of the same bytes. Every table row carries a name that becomes the test's suffix, so
 * a failure points straight at its case.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <QJsonDocument>
#include <QJsonObject>

#include "link/flatobjectreader.h"
#include "link/protocolreply.h"
#include "support/qtalonereply.h"

namespace bingo {
namespace {

// One row of the table: name labels the case, line is the raw bytes with no line feed, and isReply
// says whether readReplyLine must give a value.
struct ReplyCase {
    const char* name;
    QByteArray line;
    bool isReply;
};

// Lets gtest print a row as its name instead of a byte dump of the whole struct.
void PrintTo(const ReplyCase& row, std::ostream* os) { *os << row.name; }

class ReplyLine : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(ReplyLine, IsReadAsAReplyOnlyWhenWellFormed)
{
    // Only presence is checked here; what the value holds is left to the agreement tests below.
    EXPECT_EQ(readReplyLine(GetParam().line).has_value(), GetParam().isReply);
}

// Accepted shapes include a trailing carriage return and unknown members of any type. Rejected
// ones include an empty line, a missing or non-boolean ok, text after the object, a top-level
// array, and a line of 100,000 opening brackets that must come back as no reply.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReplyLine,
    ::testing::Values(ReplyCase{"success", R"({"ok":true,"result":1})", true},
                      ReplyCase{"refusal", R"({"ok":false,"error":"unknown op"})", true},
                      ReplyCase{"trailing_cr", "{\"ok\":true}\r", true},
                      ReplyCase{"unknown_fields", R"({"ok":true,"extra":[1,{"a":null}]})", true},
                      ReplyCase{"empty", "", false},
                      ReplyCase{"garbage", "\x01\xff\xfe garbage", false},
                      ReplyCase{"half_object", R"({"ok":tr)", false},
                      ReplyCase{"array", "[true]", false},
                      ReplyCase{"no_ok", R"({"result":1})", false},
                      ReplyCase{"ok_as_text", R"({"ok":"true"})", false},
                      ReplyCase{"ok_as_number", R"({"ok":1})", false},
                      ReplyCase{"two_objects", R"({"ok":true}{"ok":true})", false},
                      ReplyCase{"deep_nesting", QByteArray(100000, '['), false}),
    [](const auto& info) { return std::string(info.param.name); });

// Builds a reply of exactly length bytes by padding its text with x's. The prefix is 19 bytes and
// the closing quote and brace are 2, so a length of 100 gives 79 x's.
QByteArray replyOfLength(qsizetype length)
{
    QByteArray line = R"({"ok":true,"text":")";
    const QByteArray tail = R"("})";
    line.append(QByteArray(length - line.size() - tail.size(), 'x'));
    line.append(tail);
    return line;
}

TEST(ReplyLineLimit, AcceptsOneMebibyteAndAbandonsAnythingLonger)
{
    // The bound is inclusive: a line of exactly kMaxReplyLine bytes is still read, and one byte
    // more is not.
    EXPECT_TRUE(readReplyLine(replyOfLength(kMaxReplyLine)).has_value());
    EXPECT_FALSE(readReplyLine(replyOfLength(kMaxReplyLine + 1)).has_value());
}

// The quick reader and Qt's own must read every line alike: same object, or
// both no reply.
TEST(ReplyLineReaders, AgreeWithQtsReader)
{
    // Cases where two JSON readers are most likely to part ways: number forms and ranges, escapes
    // and surrogate pairs, raw and malformed UTF-8, duplicate and escaped keys, embedded NULs,
    // trailing text and empty input. Whatever either reader makes of a line, both must make the
    // same of it.
    const char* const lines[] = {
        R"({"ok":true,"text":"Caller:  B - 12 \r\nCaller:  O - 70 \r\n"})",
        R"(  { "ok" : false , "error" : "unknown op" }  )",
        R"({"ok":true,"result":1})",
        R"({"ok":true,"result":0})",
        R"({"ok":true,"result":-3})",
        R"({"ok":true,"result":1.5})",
        R"({"ok":true,"result":1e3})",
        R"({"ok":true,"result":012})",
        R"({"ok":true,"result":123456789012345678901})",
        R"({"ok":true,"result":null})",
        R"({"ok":true,"name":"\u00a6\u00a4 Tusvik \u0041\"\\\/\b\f\n\t"})",
        "{\"ok\":true,\"text\":\"\xc2\xa6\xc2\xa4 caf\xc3\xa9 \xe2\x82\xac\"}",
        "{\"ok\":true,\"text\":\"bad \xc3\x28 utf-8\"}",
        "{\"ok\":true,\"text\":\"cut \xe2\x82\"}",
        R"({"ok":true,"text":"\ud83c\udfb2 pair"})",
        R"({"ok":true,"text":"\ud83c lone"})",
        R"({"ok":true,"text":"bad \x escape"})",
        R"({"ok":true,"text":"\u12"})",
        R"({"ok":true,"a":1,"a":2})",
        R"({"ok":true,"nested":{"x":[1,2]}})",
        R"({"ok":true,})",
        R"({"ok":true}garbage)",
        R"({"ok":tru})",
        R"({"ok":"true"})",
        R"({"text":"no ok"})",
        R"(["ok",true])",
        R"({})",
        "{\"ok\":true,\"text\":\"tab\there\"}",
        "{\"ok\":true,\"text\":\"nul\0inside\"}",
        R"({"ok":true,"text":"nul \u0000 escaped"})",
        "{\"ok\":true,\"text\":\"noncharacters \xef\xbf\xbf \xef\xbf\xbe \xf4\x8f\xbf\xbf\"}",
        "{\"ok\":true,\"text\":\"overlong \xc0\xaf \xe0\x80\xaf\"}",
        "{\"ok\":true,\"text\":\"surrogate \xed\xa0\x80 in bytes\"}",
        "{\"ok\":true,\"text\":\"past the end \xf4\x90\x80\x80\"}",
        R"({"ok":true,"text":"\udfb2\ud83c reversed"})",
        R"({"ok":true,"text":"\ud83c\u0041 high then not low"})",
        R"({"ok":true,"text":"slashes before the quote \\\\"})",
        R"({"ok":true,"text":"a\\""})",   // an escaped backslash, the string's end, then a stray quote
        R"({"ok":true,"text":"ends in \\"})",
        R"({"ok":true,"text":"an escaped quote \" inside"})",
        R"({"ok":true,"t\u0065xt":"escaped key","text":"plain key"})",
        R"({"ok":true,"result":999999999999999})",
        R"({"ok":true,"result":9999999999999999})",
        R"({"ok":true,"result":18446744073709551617})",
        R"({"ok":true,"result":-0})",
        R"({"ok":true,"text":"unterminated)",
        "",
    };
    for (const char* text : lines) {
        // The line is built from a C string, so the row with a raw NUL ends at that NUL and is
        // tested as an unterminated object.
        const QByteArray line(text);
        // Compares the two optionals whole: both empty, or equal objects. The raw text is printed
        // on a mismatch.
        EXPECT_EQ(readReplyLine(line), test::readReplyWithQtAlone(line)) << text;
    }
    // A long chat of escaped line ends, as every GetWAText reply carries.
    QString chat;
    // The chat is 2000 lines of about 30 characters each, roughly 60,000 in all, so the string
    // path is exercised at scale.
    for (int i = 0; i < 2000; ++i)
        chat += QStringLiteral("Player %1:  hello \u00e9 B - %2 \r\n").arg(i).arg(i % 15 + 1);
    // Qt writes each carriage return and line feed as an escape, so the reader must decode every
    // one of them back.
    const QByteArray line = QJsonDocument(QJsonObject{{"ok", true}, {"text", chat}}).toJson(QJsonDocument::Compact);
    const auto reply = readReplyLine(line);
    ASSERT_TRUE(reply.has_value());
    // The reader hands text back as UTF-8 bytes, so the expected value is the QString re-encoded.
    EXPECT_EQ(reply->text("text"), chat.toUtf8().toStdString());
}

// The lines the world side sends every time must not all fall back to Qt's
// reader: the quick reader takes them, strings straight into the card's text.
TEST(ReplyLineReaders, TheQuickReaderTakesTheUsualLines)
{
    // Each row gives a line, the member to read from it, and that member's expected decoded bytes.
    const struct {
        const char* line;
        const char* member;
        std::string text;
    } rows[] = {
        {"{\"ok\":true,\"text\":\"Caller:  B - 12 \\r\\nBj\xc3\xb6rk:  \xf0\x9f\x8e\xb2\\r\\n\"}", "text",
         "Caller:  B - 12 \r\nBj\xc3\xb6rk:  \xf0\x9f\x8e\xb2\r\n"},
        {R"({"event":"chat","text":"tab\there \u00e9 \ud83c\udfb2 \"q\" \\ \/"})", "text",
         "tab\there \xc3\xa9 \xf0\x9f\x8e\xb2 \"q\" \\ /"},
        {R"( { "ok" : true , "name" : "ESP from Tusvik" , "result" : 12 , "x" : null } )", "name", "ESP from Tusvik"},
        {R"({"ok":false,"error":"unknown op"})", "error", "unknown op"},
    };
    for (const auto& row : rows) {
        // readFlatObject is called directly, so a line it cannot take fails here instead of being
        // absorbed by a fallback. The chat-event row has no ok member and is read all the same.
        const auto object = readFlatObject(row.line);
        ASSERT_TRUE(object.has_value()) << row.line;
        EXPECT_EQ(object->text(row.member), row.text) << row.line;
        // The object it builds must also equal what Qt's parse converts to, so the quick path
        // changes nothing downstream.
        EXPECT_EQ(object, lineObjectOf(QJsonDocument::fromJson(row.line).object())) << row.line;
    }
}

} // namespace
} // namespace bingo
