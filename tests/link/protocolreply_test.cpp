#include <gtest/gtest.h>

#include <ostream>

#include "link/protocolreply.h"

namespace bingo {
namespace {

struct ReplyCase {
    const char* name;
    QByteArray line;
    bool isReply;
};

void PrintTo(const ReplyCase& row, std::ostream* os) { *os << row.name; }

class ReplyLine : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(ReplyLine, IsReadAsAReplyOnlyWhenWellFormed)
{
    EXPECT_EQ(parseReplyLine(GetParam().line).has_value(), GetParam().isReply);
}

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
    EXPECT_TRUE(parseReplyLine(replyOfLength(kMaxReplyLine)).has_value());
    EXPECT_FALSE(parseReplyLine(replyOfLength(kMaxReplyLine + 1)).has_value());
}

} // namespace
} // namespace bingo
