/*
 * Checks writeDelimitedLine and readSecondItem on their own. A written line is the item 1, a
 * comma, the text in quotes and CR LF. Reading takes the second item back by quote, comma and
 * line-end rules, and gives no value when there is none.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "storage/delimitedline.h"

namespace bingo {
namespace {

TEST(DelimitedLineTest, WritesTheOneAndTheQuotedTextEndingInCrLf)
{
    EXPECT_EQ(writeDelimitedLine("500"), std::string("1,\"500\"\r\n"));
    EXPECT_EQ(writeDelimitedLine("  600 "), std::string("1,\"  600 \"\r\n"));
    EXPECT_EQ(writeDelimitedLine(""), std::string("1,\"\"\r\n"));
}

TEST(DelimitedLineTest, ReadsBackWhatItWrites)
{
    // Each text, with its blanks, tab and leading zeros, is expected to survive the round trip
    // unchanged.
    for (const char* text : {"500", "  600 ", "", "0102030405", "a b\tc"})
        EXPECT_EQ(readSecondItem(writeDelimitedLine(text)), std::optional<std::string>(text)) << text;
}

TEST(DelimitedLineTest, TakesTheSecondItemByTheItemRules)
{
    struct Row {
        const char* name;
        std::string bytes;
        std::optional<std::string> second;
    };
    // An unclosed quote keeps the CR LF as part of the text. A line with no second item gives
    // nullopt, while "1," gives an empty string.
    const Row rows[] = {
        {"blanks inside quotes are kept", "1,\"  600 \"\r\n", "  600 "},
        {"a bare item loses its blanks", "1,  750  \r\n", "750"},
        {"a comma inside quotes belongs to the text", "1,\"a,b\"\r\n", "a,b"},
        {"what follows a closing quote is dropped", "1,\"12\"34,56\r\n", "12"},
        {"a third item is not read", "1,\"a\",\"b\"\r\n", "a"},
        {"the second item may stand on the next line", "1\r\n\"500\"\r\n", "500"},
        {"a line feed alone ends a line", "1\n\"500\"\n", "500"},
        {"no line end after the text", "1,\"500\"", "500"},
        {"an unclosed quote runs to the end", "1,\"500\r\n", "500\r\n"},
        {"an empty second item after a comma", "1,\r\n", ""},
        {"empty bytes", "", std::nullopt},
        {"one item and a line end", "1\r\n", std::nullopt},
        {"one item alone", "1", std::nullopt},
        {"an unclosed quote in the first item", "\"1,500\r\n", std::nullopt},
    };
    for (const auto& r : rows)
        EXPECT_EQ(readSecondItem(r.bytes), r.second) << r.name;
}

} // namespace
} // namespace bingo
