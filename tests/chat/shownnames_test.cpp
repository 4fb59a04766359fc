#include "chat/shownnames.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/sentencereading.h"

namespace bingo::test {
namespace {

std::string repeated(const std::string& text, int times)
{
    std::string all;
    for (int k = 0; k < times; ++k)
        all += text;
    return all;
}

// Whatever a name holds, the words around it stay where the card put them,
// on one line, and the name keeps every character but a line break.
TEST(ShownNames, ANameNeverMovesOrBreaksTheWordsAroundIt)
{
    struct Row {
        const char* name;
        std::string avatar;
        std::string held; // what the name's isolate holds
    };
    const Row rows[] = {
        {"plain", "Caller", "Caller"},
        {"right to left letters", "\u05D3\u05D5\u05D3", "\u05D3\u05D5\u05D3"},
        {"an override at its end", "Mallory\u202E", "Mallory\u202E"},
        {"an embedding it never closes", "\u202BMallory", "\u202BMallory"},
        {"a closer of its own, then an override", "Mallory\u2069\u202E", "\u2068Mallory\u2069\u202E"},
        {"an isolate it leaves open", "\u2067Mallory", "\u2067Mallory\u2069"},
        {"more isolates left open than the depth limit",  repeated("\u2067", 200) + "x",
         repeated("\u2067", 200) + "x" + repeated("\u2069", 200)},
        {"a paragraph separator, then an override", "Mal\u2029\u202Elory", "Mal<U+2029>\u202Elory"},
        {"a line feed and a line separator", "Mal\nlo\u2028ry", "Mal<U+000A>lo<U+2028>ry"},
    };
    for (const Row& r : rows) {
        const SentenceReading read = readSentence("BINGO sent to " + isolatedName(r.avatar) + " for card 3");
        EXPECT_EQ(read.words, "BINGO sent to {} for card 3") << r.name;
        EXPECT_EQ(read.names, std::vector<std::string>{r.held}) << r.name;
        EXPECT_EQ(read.faults, std::vector<std::string>{}) << r.name;
    }
}

} // namespace
} // namespace bingo::test
