/*
 * Tests recovering cards from a host's ESPs: the chat holds a send made of a header, card records
 * and a numbers record. The cards in it are rebuilt and captioned recovered, its flags are set on
 * the call board and marked on cards, the host field comes from the header's sender, and a summary
 * message lists the cards. The fixture wires a card model to fakes with every card dealt. Table
 * tests build a fresh library, dialogs and model for each row, so no row sees another's ESPs,
 * answers or marks.
 */
#include <gtest/gtest.h>

#include "chatfixtures.h"
#include "support/wiredcard.h"
#include "host/hostrecovery.h"
#include "link/qtunicodefacts.h"
#include "model/cardmodel.h"
#include "support/fakes.h"
#include "support/cardmodellayout.h"

namespace bingo::test {
namespace {

class HostRecoveryTest : public ::testing::Test, protected CardRig {
protected:
    QtUnicodeFacts unicode;
    HostRecovery recovery{model, wired.ports, dialogs, unicode};

    HostRecoveryTest()
    {
        cardsOf(model).dealAll();
    }
    // The card's captions column by column, as a record would carry them.
    std::string digitsOf(int card) const
    {
        std::string s;
        for (int column = 1; column <= 5; ++column)
            for (int cell = column; cell <= kCellCount; cell += 5)
                s += model.cards().number(card, cell);
        return s;
    }
    std::string summary() const { return dialogs.messages.at(0).text; }
    // The summary's first line; the expected card lines, each "\nCard N", follow it.
    static std::string summaryOf(const std::string& cards)
    {
        return "Bingo Qiv Card has recovered the following cards:\n" + cards;
    }
};

TEST_F(HostRecoveryTest, NoRecordInTheChatShowsTheMessageAndChangesNothing)
{
    // A marker but no recovery record: a critical message titled "No Recovery Found", with card
    // 1's digits, the host field and the window title all kept.
    library.chat = line("Tusvik", "*** Starting New Game ***");
    model.status().setHostName("Tusvik");
    const std::string before = digitsOf(1);
    recovery.RecoverCards();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              "No recovery information found!  Please verify that the host is using Pelmar and that they have "
              "ESP'd you the recovery information.  If problems persist contact Keeper Zol or Quillfern in-world.");
    EXPECT_EQ(dialogs.messages[0].title, "No Recovery Found");
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Critical);
    EXPECT_EQ(digitsOf(1), before);
    EXPECT_EQ(model.status().hostName(), "Tusvik");
    EXPECT_EQ(model.status().title(), kStartTitle);
}

TEST_F(HostRecoveryTest, AChatReadThatFailsAfterThePresenceTestRecoversNothing)
{
    // The fake's chat holds a complete send but reading the chat text returns nothing. The test
    // expects "No Recovery Found", with the host, the title and card 1's caption all kept.
    struct FailingRead : FakeLibrary {
        std::string GetWAText(const std::string&) override { return {}; }
    } lib;
    lib.chat = recoverySend("Tusvik", {{1, kCardA}}, {5});
    WiredCard wiredM{lib, clock};
    CardModel& m = wiredM.model;
    m.status().setHostName("Tusvik");
    m.status().setTitle("before");
    HostRecovery(m, wiredM.ports, dialogs, unicode).RecoverCards();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, "No Recovery Found");
    EXPECT_EQ(m.status().hostName(), "Tusvik");
    EXPECT_EQ(m.status().title(), "before");
    EXPECT_EQ(m.cards().registration(1), kUnregisteredCaption);
}

TEST_F(HostRecoveryTest, RebuildsCardsMarksCalledNumbersAndNamesTheHost)
{
    library.chat = line("Tusvik", "*** Starting New Game ***") +
                   recoverySend("Tusvik", {{1, kCardA}, {3, kCardB}}, {5, 17, 34, 66});
    recovery.RecoverCards();

    EXPECT_EQ(digitsOf(1), kCardA);
    EXPECT_EQ(digitsOf(3), kCardB);
    EXPECT_EQ(model.cards().registration(1), kRecoveredCaption);
    EXPECT_EQ(model.cards().registration(2), kUnregisteredCaption);
    EXPECT_EQ(model.cards().registration(3), kRecoveredCaption);
    // Cell 13 is the middle of the third row, where card A holds "99".
    EXPECT_EQ(model.cards().number(1, 13), "99");
    // 05, 17, 34 and 66 stand on card A at cells 1, 2, 3 and 25.
    for (int cell : {1, 2, 3, 25})
        EXPECT_EQ(model.cards().mark(1, cell), MarkState::Marked) << cell;
    // Cell 4 holds 50, which was not called.
    EXPECT_EQ(model.cards().mark(1, 4), MarkState::Unmarked);
    // The title counts the four called numbers.
    EXPECT_EQ(model.status().title(), "Bingo Qiv - 1.0.0.0 | Recovery - 4 number(s) |");
    EXPECT_EQ(model.status().hostName(), "Tusvik");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // Card 2 was in no record, so it stays unregistered and is left out of the summary.
    EXPECT_EQ(summary(), summaryOf("\nCard 1\nCard 3"));
    EXPECT_EQ(dialogs.messages[0].title, "Bingo Qiv - Pelmar Recovery");
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Information);
}

TEST_F(HostRecoveryTest, WhichRecordsCount)
{
    struct Row {
        const char* name;
        std::string chat;
        const char* recovered; // the summary's card lines; nullptr: "No Recovery Found"
        std::string card1;     // card 1's digits afterwards ("" = unchanged)
    };
    // `later` differs from both A and B, so each row shows which send won.
    const std::string later = columnDigits("15 30 45 60 75/14 29 44 59 74/13 28 99 58 73/12 27 43 57 72/11 26 42 56 71");
    const std::map<int, std::string> five = {{1, kCardA}, {2, kCardA}, {3, kCardA}, {4, kCardA}, {5, kCardA}};
    // A later send wins whole. A card 2 record before card 1's is dropped, five cards then three
    // leaves only three, and a record spoken aloud is no recovery. With no host named, only the
    // latest sender's records count. A record of 49 digits or with a non-digit gives a summary
    // with no card lines.
    const Row rows[] = {
        {"the later of two sends wins",
         recoverySend("Tusvik", {{1, kCardA}, {2, kCardB}}, {}) + recoverySend("Tusvik", {{1, later}, {2, later}}, {}),
         "\nCard 1\nCard 2", later},
        {"card 2 before card 1 is cut away",
         espLine("Tusvik", RecoveryHeader) + espLine("Tusvik", cardRecord(2, kCardB)) +
             espLine("Tusvik", cardRecord(1, kCardA)),
         "\nCard 1", kCardA},
        {"five cards then three",
         recoverySend("Tusvik", five, {}) + recoverySend("Tusvik", {{1, later}, {2, later}, {3, later}}, {}),
         "\nCard 1\nCard 2\nCard 3", later},
        {"card 10 beside card 1",
         recoverySend("Tusvik", {{1, kCardA}, {10, kCardB}}, {}), "\nCard 1\nCard 10", kCardA},
        {"spoken aloud, not received: no recovery at all",
         line("Mallory", cardRecord(1, kCardA)), nullptr, ""},
        {"one sender's records only, the latest sender's with no host named",
         recoverySend("Tusvik", {{2, kCardB}}, {}) + espLine("Mallory", cardRecord(1, kCardA)), "\nCard 1", kCardA},
        {"the latest recovery is taken whole",
         recoverySend("Tusvik", {{1, kCardA}}, {}) + recoverySend("Pelmarhost", {{2, kCardB}}, {}), "\nCard 2", ""},
        {"cut short", espLine("Tusvik", cardRecord(1, kCardA.substr(0, 49))), "", ""},
        {"not all digits", espLine("Tusvik", cardRecord(1, kCardA.substr(0, 48) + "x5")), "", ""},
    };
    for (const auto& r : rows) {
        FakeLibrary lib;
        FakeDialogs dlg;
        WiredCard wiredM{lib, clock};
        CardModel& m = wiredM.model;
        cardsOf(m).dealAll();
        // Card 10 gets a known first caption before its digits are recorded.
        cardsOf(m).setNumber(10, 1, "07");
        std::string before1, before10;
        for (int column = 1; column <= 5; ++column)
            for (int cell = column; cell <= kCellCount; cell += 5) {
                before1 += m.cards().number(1, cell);
                before10 += m.cards().number(10, cell);
            }
        lib.chat = r.chat;
        HostRecovery(m, wiredM.ports, dlg, unicode).RecoverCards();
        ASSERT_EQ(dlg.messages.size(), 1u) << r.name;
        // A non-null but empty `recovered` means the summary with no card lines. When the host
        // field ends up empty, the summary ends with kNoHostAfterRecovery.
        if (r.recovered)
            EXPECT_EQ(dlg.messages[0].text,
                      summaryOf(r.recovered) + (m.status().hostName().empty() ? kNoHostAfterRecovery : ""))
                << r.name;
        else
            EXPECT_EQ(dlg.messages[0].title, "No Recovery Found") << r.name;
        std::string after1, after10;
        for (int column = 1; column <= 5; ++column)
            for (int cell = column; cell <= kCellCount; cell += 5) {
                after1 += m.cards().number(1, cell);
                after10 += m.cards().number(10, cell);
            }
        EXPECT_EQ(after1, r.card1.empty() ? before1 : r.card1) << r.name;
        // Card 1 is captioned recovered exactly when its digits are expected to change.
        EXPECT_EQ(m.cards().registration(1) == kRecoveredCaption, !r.card1.empty()) << r.name;
        // Card 10 takes kCardB only in the row whose summary names it.
        const bool card10 = r.recovered && std::string(r.recovered).find("Card 10") != std::string::npos;
        EXPECT_EQ(after10, card10 ? kCardB : before10) << r.name;
    }
}

TEST_F(HostRecoveryTest, FlagsAreOnlyEverSetAndTheTitleCountsThemAll)
{
    // 16 and 40 are flagged before recovery starts.
    model.setCalled(16);
    model.setCalled(40);
    library.chat = recoverySend("Tusvik", {{2, kCardB}}, {1, 16, 75});
    recovery.RecoverCards();
    for (int n = 1; n <= 99; ++n)
        EXPECT_EQ(model.callBoard().isCalled(n), n == 1 || n == 16 || n == 40 || n == 75) << n;
    // 16 is in both, 40 is kept, and 1 and 75 are added: four flags in all. The title counts the
    // board's flags, not the record's three.
    EXPECT_EQ(model.status().title(), "Bingo Qiv - 1.0.0.0 | Recovery - 4 number(s) |");
    EXPECT_EQ(summary(), summaryOf("\nCard 2"));
}

TEST_F(HostRecoveryTest, WithoutANumbersRecordNoFlagChanges)
{
    // Ten ones straight after the 50 digits are no numbers record, so no flag is set, though the
    // card is still rebuilt from its first 50 digits.
    library.chat = espLine("Tusvik", RecoveryHeader) + espLine("Tusvik", cardRecord(1, kCardA) + "1111111111");
    recovery.RecoverCards();
    EXPECT_EQ(model.callBoard().count(), 0);
    EXPECT_EQ(digitsOf(1), kCardA);
}

TEST_F(HostRecoveryTest, AShortNumbersRecordNeverReadsIntoTheNextEsp)
{
    library.chat = espLine("Tusvik", RecoveryHeader) + espLine("Tusvik", cardRecord(1, kCardA)) +
                   espLine("Tusvik", NumbersMarker + "01") + espLine("Tusvik", "1111111111");
    // The numbers record holds only "01", the flag of 2; the ones in the next ESP are not read as
    // further flags.
    recovery.RecoverCards();
    for (int n = 1; n <= 99; ++n)
        EXPECT_EQ(model.callBoard().isCalled(n), n == 2) << n;
}

TEST_F(HostRecoveryTest, EachFlagIsOneCharacterHoweverManyBytesItTakes)
{
    // "1", a broken bar (two bytes), "1": the flags of 1 and 3.
    library.chat = espLine("Tusvik", RecoveryHeader) + espLine("Tusvik", cardRecord(1, kCardA)) +
                   espLine("Tusvik", NumbersMarker + "1\xC2\xA6" "1" + std::string(72, '0') + "1");
    // Counted by characters, the flags run 1, the bar, 1, then 72 zeros to flag 75, and the final
    // "1" is a 76th character past the end. Counted by bytes, flags 1 and 4 would be set instead.
    recovery.RecoverCards();
    for (int n = 1; n <= 99; ++n)
        EXPECT_EQ(model.callBoard().isCalled(n), n == 1 || n == 3) << n;
}

TEST_F(HostRecoveryTest, SendersAreNamedExactly)
{
    const std::string& host = kCircumflexHost;
    const std::string& impostor = kImpostor;
    struct Row {
        const char* name;
        std::string hostBefore;
        std::string sender;
        bool asked;     // answered No
        bool recovered;
        std::string hostAfter;
    };
    // The host's own name outside Latin-1 recovers unasked. One letter apart is someone else, so
    // the player is asked and No recovers nothing. A sender that is too long or invalid is nobody:
    // no recovery, and the field stays empty.
    const Row rows[] = {
        {"the host's own, outside Latin-1", host, host, false, true, host},
        {"one letter apart is somebody else", host, impostor, true, false, host},
        {"a sender too long is nobody", "", kTooLongName, false, false, ""},
        {"a sender not valid Unicode is nobody", "", kUnpairedSurrogateName, false, false, ""},
    };
    for (const auto& r : rows) {
        FakeLibrary lib;
        FakeDialogs dlg;
        WiredCard card{lib, clock};
        cardsOf(card.model).dealAll();
        card.model.status().setHostName(r.hostBefore);
        lib.chat = recoverySend(r.sender, {{1, kCardA}}, {5});
        dlg.yesNoAnswers = {false};
        HostRecovery(card.model, card.ports, dlg, unicode).RecoverCards();
        EXPECT_EQ(dlg.questions.size(), r.asked ? 1u : 0u) << r.name;
        ASSERT_EQ(dlg.messages.size(), 1u) << r.name;
        EXPECT_EQ(dlg.messages[0].title, r.recovered ? "Bingo Qiv - Pelmar Recovery" : "No Recovery Found") << r.name;
        EXPECT_EQ(card.model.cards().registration(1), r.recovered ? kRecoveredCaption : kUnregisteredCaption) << r.name;
        EXPECT_EQ(card.model.status().hostName(), r.hostAfter) << r.name;
    }
}

TEST_F(HostRecoveryTest, EarlierMarksStayAndOnlyRecoveredOrRegisteredCardsAreMarked)
{
    // Card 1 is registered and its cell 4 is marked before recovery.
    model.cardRegistered(1);
    model.ToggleCell(1, 4); // a mark belongs to the cell position
    cardsOf(model).setNumber(5, 1, "05"); // card 5 is not registered and shows a called number
    library.chat = recoverySend("Tusvik", {{1, kCardA}}, {5});
    recovery.RecoverCards();
    // Rebuilding card 1 keeps the mark at cell 4, since a mark belongs to the position, and marks
    // cell 1 for the called 05.
    EXPECT_EQ(model.cards().mark(1, 4), MarkState::Marked);
    EXPECT_EQ(model.cards().mark(1, 1), MarkState::Marked);
    // Card 5 shows 05 but is neither registered nor recovered, so it stays unmarked.
    EXPECT_EQ(model.cards().mark(5, 1), MarkState::Unmarked);
}

TEST_F(HostRecoveryTest, ABingoCompletedByRecoveryGoesToTheOldHost)
{
    model.status().setHostName("Oldhost");
    model.status().setSelectorText(Selector::BingoGames, "1 Line");
    // The five called numbers are card A's whole first row, which completes a 1 Line game.
    library.chat = recoverySend("Tusvik", {{1, kCardA}}, {5, 17, 34, 50, 63});
    dialogs.yesNoAnswers = {true}; // recover from Tusvik, though Oldhost is named
    recovery.RecoverCards();
    EXPECT_EQ(dialogs.questions.size(), 1u);
    // The bingo ESP goes to Oldhost, the name in the field while the bingo was completed, even
    // though Yes then makes Tusvik the host.
    EXPECT_EQ(library.esps, (std::vector<Esp>{{kBingoEsp, "Oldhost"}}));
    EXPECT_EQ(model.status().title(), "Bingo Qiv - 1.0.0.0 | Recovery - 5 number(s) |");
    EXPECT_EQ(model.status().hostName(), "Tusvik");
}

TEST_F(HostRecoveryTest, TheHostComesFromAHeaderReceivedAsAnEsp)
{
    struct Row {
        const char* name;
        std::string header;
        const char* host;
    };
    // Only a header received as an ESP names the host. A spoken header, or none, leaves the field
    // empty, though card 2 is still recovered from its ESP'd record.
    const Row rows[] = {
        {"header as an ESP", espLine("Tusvik", RecoveryHeader), "Tusvik"},
        {"header spoken aloud", line("Tusvik", RecoveryHeader), ""},
        {"no header", "", ""},
    };
    for (const auto& r : rows) {
        model.status().setHostName("Before");
        library.chat = r.header + espLine("Tusvik", cardRecord(2, kCardB));
        dialogs.messages.clear();
        dialogs.yesNoAnswers = {true};
        recovery.RecoverCards();
        EXPECT_EQ(model.status().hostName(), r.host) << r.name;
        // A recovery that empties the host field says so.
        EXPECT_EQ(summary(), summaryOf("\nCard 2") + (*r.host ? "" : kNoHostAfterRecovery)) << r.name;
    }
}

// Whose recovery is taken: the room's ESPs can come from anyone who knows the player's name.
TEST_F(HostRecoveryTest, OnlyTheHostsRecoveryIsTakenWithoutAQuestion)
{
    struct Row {
        const char* name;
        const char* hostBefore;
        std::string chat;
        bool yes;               // the answer, if asked
        bool asked;
        const char* recovered;  // the summary's card lines; nullptr: "No Recovery Found"
        std::string card1;      // card 1's digits afterwards ("" = unchanged)
        const char* hostAfter;
    };
    // Digits unlike kCardA, so a row shows whose card 1 was taken.
    const std::string fake = columnDigits("01 16 31 46 61/02 17 32 47 62/03 18 99 48 63/04 19 33 49 64/05 20 34 50 65");
    const std::string allOnes = espLine("Mallory", NumbersMarker + std::string(75, '1'));
    const std::string mallorysFake =
        espLine("Mallory", RecoveryHeader) + espLine("Mallory", cardRecord(1, fake)) + allOnes;
    // Mallory's lone header after Tusvik's complete send voids nothing, and Tusvik's send beats a
    // later fake while Tusvik is host. A fake alone is asked about: No takes nothing, Yes takes it
    // and makes Mallory host. With the unknown-host text the latest send wins and its sender
    // becomes host. A header after its records still names the sender.
    const Row rows[] = {
        {"a lone header after a complete recovery voids nothing", "Tusvik",
         recoverySend("Tusvik", {{1, kCardA}}, {5}) + espLine("Mallory", RecoveryHeader), false, false, "\nCard 1",
         kCardA, "Tusvik"},
        {"a lone header with no host named is no recovery either", "",
         recoverySend("Tusvik", {{1, kCardA}}, {5}) + espLine("Mallory", RecoveryHeader), false, false, "\nCard 1",
         kCardA, "Tusvik"},
        {"the host's recovery wins over a later fake", "Tusvik",
         recoverySend("Tusvik", {{1, kCardA}}, {5}) + mallorysFake, false, false, "\nCard 1", kCardA, "Tusvik"},
        {"only a fake: asked, No", "Tusvik", mallorysFake, false, true, nullptr, "", "Tusvik"},
        {"only a fake: asked, Yes", "Tusvik", mallorysFake, true, true, "\nCard 1", fake, "Mallory"},
        {"no host named: the latest recovery, its sender the host", kHostUnknown,
         recoverySend("Tusvik", {{1, kCardA}}, {5}) + mallorysFake, false, false, "\nCard 1", fake, "Mallory"},
        {"a header after its records", "",
         espLine("Tusvik", cardRecord(1, kCardA)) + espLine("Tusvik", RecoveryHeader), false, false, "\nCard 1", kCardA,
         "Tusvik"},
    };
    for (const auto& r : rows) {
        FakeLibrary lib;
        FakeDialogs dlg;
        WiredCard wiredM{lib, clock};
        CardModel& m = wiredM.model;
        cardsOf(m).dealAll();
        m.status().setHostName(r.hostBefore);
        std::string before1;
        for (int column = 1; column <= 5; ++column)
            for (int cell = column; cell <= kCellCount; cell += 5)
                before1 += m.cards().number(1, cell);
        lib.chat = r.chat;
        dlg.yesNoAnswers = {r.yes};
        HostRecovery(m, wiredM.ports, dlg, unicode).RecoverCards();

        EXPECT_EQ(dlg.questions.size(), r.asked ? 1u : 0u) << r.name;
        if (r.asked) {
            // The question names the other sender and the host in the field before recovery.
            EXPECT_EQ(dlg.questions.front().text, otherRecoveryQuestion("Mallory", r.hostBefore, unicode)) << r.name;
        }
        ASSERT_EQ(dlg.messages.size(), 1u) << r.name;
        if (r.recovered) {
            EXPECT_EQ(dlg.messages[0].text,
                      summaryOf(r.recovered) + (m.status().hostName().empty() ? kNoHostAfterRecovery : ""))
                << r.name;
        } else {
            EXPECT_EQ(dlg.messages[0].title, "No Recovery Found") << r.name;
            // Refusing the fake sets no flag, though its numbers record has all 75 set.
            EXPECT_EQ(m.callBoard().count(), 0) << r.name;
        }
        std::string after1;
        for (int column = 1; column <= 5; ++column)
            for (int cell = column; cell <= kCellCount; cell += 5)
                after1 += m.cards().number(1, cell);
        EXPECT_EQ(after1, r.card1.empty() ? before1 : r.card1) << r.name;
        EXPECT_EQ(m.status().hostName(), r.hostAfter) << r.name;
    }
}

} // namespace
} // namespace bingo::test
