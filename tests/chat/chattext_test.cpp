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
    // Long texts are counted in blocks: every length around a block's end,
    // and a full chat, count each character once. Each repeat is ten bytes,
    // four characters; the lone byte after them starts one more.
    const std::string repeat = "a" + kBrokenBar + kEuro + kEmoji;
    for (const std::size_t repeats : {1u, 407u, 408u, 409u, 816u, 6500u}) {
        std::string text;
        for (std::size_t i = 0; i < repeats; ++i)
            text += repeat;
        EXPECT_EQ(characterCount(text), 4 * repeats) << text.size() << " bytes";
        EXPECT_EQ(characterCount(text + "b"), 4 * repeats + 1) << text.size() + 1 << " bytes";
        EXPECT_EQ(characterCount(text.substr(1)), 4 * repeats - 1) << text.size() - 1 << " bytes";
    }
    // Nothing but continuation bytes: no tally may overflow.
    EXPECT_EQ(characterCount(std::string(9000, '\x80') + "a"), 1u);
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

    // A long text, its characters of one to four bytes: the last `count`
    // characters are exactly that many, begun at a character's first byte.
    std::string longText;
    for (int i = 0; i < 2000; ++i)
        longText += (i % 3 == 0 ? kEmoji : i % 3 == 1 ? "ab" : kEuro) + kBrokenBar;
    const std::size_t characters = characterCount(longText);
    for (const std::size_t count : {1u, 63u, 64u, 65u, 66u, 1000u, 3999u, 4000u, 4666u}) {
        const std::size_t start = lastCharactersStart(longText, count);
        EXPECT_EQ(characterCount(std::string_view(longText).substr(start)), count) << count;
        EXPECT_NE(static_cast<unsigned char>(longText[start]) & 0xC0, 0x80) << count << ": starts inside a character";
    }
    EXPECT_EQ(lastCharactersStart(longText, characters), 0u);
    EXPECT_EQ(lastCharactersStart(longText, characters + 1), 0u);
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
