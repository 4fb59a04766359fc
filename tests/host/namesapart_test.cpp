// The two questions that ask the player to tell a stranger from the host.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/cardregistration.h"
#include "host/hostrecovery.h"
#include "link/qtunicodefacts.h"
#include "support/sentencereading.h"

namespace bingo::test {
namespace {

const std::string kAlike = "\n\nThese are two different names that look alike.";
// Builds the note sentence for a name that holds hidden characters; each row passes the first code
// its stranger's shown name holds, even when it holds two, as with <U+202E> and <U+202C>.
std::string markNote(const std::string& mark)
{
    return "\n\nA code such as " + mark + " stands for a character of the name that would not show.";
}

// Each row is put through both questions, which must share the same words, the same shown names
// and the same note.
TEST(NamesApart, TheQuestionsKeepTheirWordsShowHiddenCharactersAndCallLookAlikesSo)
{
    struct Row {
        const char* name;
        std::string stranger;
        std::string host;
        std::string strangerShown; // what the stranger's isolate holds
        std::string hostShown;
        std::string note;          // what the question says between its statement and its question
    };
    // In the last row the host's name is the literal text "Mallory<U+202E>", so the stranger's
    // shown name equals it; the question must still call them look-alikes and explain the code.
    const Row rows[] = {
        {"two plain names", "Mallory", "Caller", "Mallory", "Caller", ""},
        {"an override ending the stranger's name", "Mallory\u202E", "Caller", "Mallory<U+202E>", "Caller",
         markNote("<U+202E>")},
        {"Caller wrapped in an override", "\u202ECaller\u202C", "Caller", "<U+202E>Caller<U+202C>", "Caller",
         kAlike + markNote("<U+202E>")},
        // It draws as "Caller", but holds "rellaC": marked, it no longer draws as the host.
        {"the override spelling that draws as Caller", "\u202ErellaC\u202C", "Caller", "<U+202E>rellaC<U+202C>",
         "Caller", markNote("<U+202E>")},
        {"Caf\u00E9 decomposed and composed", "Cafe\u0301", "Caf\u00E9", "Cafe\u0301", "Caf\u00E9", kAlike},
        {"a paragraph separator in the stranger's name", "Mal\u2029lory", "Mallory", "Mal<U+2029>lory", "Mallory",
         kAlike + markNote("<U+2029>")},
        {"a host's name that spells a mark out", "Mallory\u202E", "Mallory<U+202E>", "Mallory<U+202E>",
         "Mallory<U+202E>", kAlike + markNote("<U+202E>")},
    };
    // Both questions take the same Unicode facts, which decide how each name is shown and whether
    // the two look alike.
    const QtUnicodeFacts unicode;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // One entry for each {} in the expected words, in order: announced by the stranger, host
        // is the host, register with the stranger, make the stranger your host.
        const std::vector<std::string> names{r.strangerShown, r.hostShown, r.strangerShown, r.strangerShown};

        // readSentence splits a question into its words with {} placeholders, the names that
        // filled them, and any faults; every row expects no faults.
        const SentenceReading change = readSentence(changeHostQuestion(r.stranger, r.host, unicode));
        EXPECT_EQ(change.words, "The game was announced by {}, but your host is {}." + r.note +
                                    "\n\nRegister with {} and make {} your host?");
        EXPECT_EQ(change.names, names);
        EXPECT_EQ(change.faults, std::vector<std::string>{});

        const SentenceReading recover = readSentence(otherRecoveryQuestion(r.stranger, r.host, unicode));
        EXPECT_EQ(recover.words, "The only recovery in the chat was sent by {}, but your host is {}." + r.note +
                                     "\n\nRecover your cards from {} and make {} your host?");
        EXPECT_EQ(recover.names, names);
        EXPECT_EQ(recover.faults, std::vector<std::string>{});
    }
}

} // namespace
} // namespace bingo::test
