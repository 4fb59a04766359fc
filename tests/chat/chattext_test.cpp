#include "chat/chattext.h"

#include <string>

#include <gtest/gtest.h>

namespace bingo {
namespace {

const std::string kBrokenBar = "\xC2\xA6";     // one character, two bytes
const std::string kCircumflexC = "\xC4\x88";   // Ĉ
const std::string kEuro = "\xE2\x82\xAC";      // €, three bytes
const std::string kEmoji = "\xF0\x9F\x8E\xB2"; // outside the first plane, four bytes
const std::string kLoneSurrogate = "\xED\xA0\x80";

TEST(ChatText, CountsCharactersNotBytes)
{
    EXPECT_EQ(characterCount(""), 0u);
    EXPECT_EQ(characterCount("abc"), 3u);
    EXPECT_EQ(characterCount(kBrokenBar + "a" + kEuro + kEmoji), 4u);
}

TEST(ChatText, LastCharactersNeverSplitACharacter)
{
    const std::string text = "a" + kEuro + kEmoji + "b";
    EXPECT_EQ(text.substr(lastCharactersStart(text, 1)), "b");
    EXPECT_EQ(text.substr(lastCharactersStart(text, 2)), kEmoji + "b");
    EXPECT_EQ(text.substr(lastCharactersStart(text, 3)), kEuro + kEmoji + "b");
    EXPECT_EQ(lastCharactersStart(text, 4), 0u);
    EXPECT_EQ(lastCharactersStart(text, 40), 0u);
    EXPECT_EQ(firstCharacters(text, 2), "a" + kEuro);
    EXPECT_EQ(firstCharacters(text, 9), text);
}

struct NameCase {
    const char* name;
    std::string text;
    bool avatar;
};

class AvatarName : public testing::TestWithParam<NameCase> {};

TEST_P(AvatarName, IsKeptWholeOrCountsAsNoName)
{
    EXPECT_EQ(isAvatarName(GetParam().text), GetParam().avatar);
}

INSTANTIATE_TEST_SUITE_P(
    Names, AvatarName,
    testing::Values(NameCase{"plain", "Caller", true}, NameCase{"outside_latin1", kCircumflexC + "aller", true},
                    NameCase{"emoji", "Cal" + kEmoji, true}, NameCase{"empty", "", false},
                    NameCase{"longest", std::string(254, 'x') + kEuro, true},
                    NameCase{"one_too_long", std::string(256, 'x'), false},
                    NameCase{"lone_surrogate", "Cal" + kLoneSurrogate, false},
                    NameCase{"latin1_byte", "Caf\xE9", false}, NameCase{"overlong_slash", "a\xC0\xAF", false},
                    NameCase{"cut_short", "a\xE2\x82", false}, NameCase{"past_unicode", "\xF4\x90\x80\x80", false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace bingo
