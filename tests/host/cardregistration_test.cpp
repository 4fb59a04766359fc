/*
 * Tests how a card is registered with the host: its numbers go in an ESP to the name in the host
 * field, that field is filled or questioned from the last exact new-game marker in the chat, and
 * the card's caption shows whether it went. The fixture wires a card model to a fake library and
 * fake dialogs, deals every card and gives cards 1 and 2 the same known rows. Each test sets the
 * chat and the field, calls an entry point, then checks the ESPs, questions, beeps, field and
 * captions.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "chatfixtures.h"
#include "support/wiredcard.h"
#include "host/cardregistration.h"
#include "link/qtunicodefacts.h"
#include "model/cardmodel.h"
#include "model/chatfeed.h"
#include "model/gametexts.h"
#include "support/fakes.h"
#include "support/cardmodellayout.h"

namespace bingo::test {
namespace {

class CardRegistrationTest : public ::testing::Test, protected CardRig {
protected:
    QtUnicodeFacts unicode;
    CardRegistration registration{model, wired.ports, wired.ports, dialogs, unicode};

    CardRegistrationTest()
    {
        // Both cards get the same rows, so a send from either of them is kExampleText.
        cardsOf(model).dealAll();
        setRows(1, "05 17 34 50 63/12 22 41 47 70/01 30 99 58 61/09 19 38 52 75/14 28 45 60 66");
        setRows(2, "05 17 34 50 63/12 22 41 47 70/01 30 99 58 61/09 19 38 52 75/14 28 45 60 66");
    }
    // Cells are numbered row by row. Blanks and slashes are dropped, leaving 50 digits, and cell k
    // takes the two at 2(k-1): cell 13 reads offset 24, which is "99" in the rows below.
    void setRows(int card, const std::string& rows)
    {
        std::string flat;
        for (char c : rows)
            if (c != ' ' && c != '/')
                flat += c;
        for (int cell = 1; cell <= kCellCount; ++cell)
            cardsOf(model).setNumber(card, cell, flat.substr(2 * (cell - 1), 2));
    }
};

// "Bingo" and two blanks, then the card's digits column by column: column B is 05 12 01 09 14,
// giving "0512010914", then I, N, G and O, for 7 + 50 = 57 bytes.
const std::string kExampleText = "Bingo  0512010914172230192834419938455047585260637061756"
                                 "6";

TEST_F(CardRegistrationTest, SendsTheCardColumnByColumnToTheAnnouncer)
{
    library.chat = line("Tusvik", "*** Starting New Game ***") + line("Tusvik", "B - 5 ");
    // An empty field is filled from the announcer without a question, and the ESP goes to that
    // name.
    model.status().setHostName("");
    registration.RegisterCard(1);
    ASSERT_EQ(kExampleText.size(), 57u);
    EXPECT_EQ(library.esps, (std::vector<Esp>{{kExampleText, "Tusvik"}}));
    EXPECT_EQ(model.status().hostName(), "Tusvik");
    EXPECT_EQ(model.cards().registration(1), kRegisteredCaption);
}

TEST_F(CardRegistrationTest, HostFieldRules)
{
    struct Row {
        const char* name;
        const char* announcer; // nullptr: nobody announced; "ESP from ..." an ESP's sender
        const char* typed;
        bool yes;              // the answer, if the player is asked
        const char* field;     // the field afterwards
        // asked: whether the player was asked about changing the host; sent: whether the ESP went,
        // and with it the registered caption and no beep.
        bool asked;
        bool sent;
    };
    const Row rows[] = {
        {"nobody and empty", nullptr, "", false, kHostUnknown, false, false},
        {"typed kept", nullptr, "Quillfern", false, "Quillfern", false, true},
        {"another announcer, Yes: the announcer", "Tusvik", "Quillfern", true, "Tusvik", true, true},
        {"another announcer, No: the host stays", "Tusvik", "Quillfern", false, "Quillfern", true, true},
        {"the host announced: nothing to ask", "Tusvik", "Tusvik", false, "Tusvik", false, true},
        {"an empty field is filled unasked", "Tusvik", "", false, "Tusvik", false, true},
        {"HostName Unknown is filled unasked", "Tusvik", kHostUnknown, false, "Tusvik", false, true},
        {"an ESP announces nothing", "ESP from Mallory", "Quillfern", true, "Quillfern", false, true},
        {"an ESP to an empty field: nobody known", "ESP from Mallory", "", true, kHostUnknown, false, false},
        {"typed unknown", nullptr, kHostUnknown, false, kHostUnknown, false, false},
        {"blanks used as they stand", nullptr, "  ", false, "  ", false, true},
    };
    for (const auto& r : rows) {
        library.esps.clear();
        dialogs.beeps = 0;
        dialogs.questions.clear();
        dialogs.messages.clear();
        dialogs.yesNoAnswers = {r.yes};
        cardsOf(model).setRegistration(3, kUnregisteredCaption);
        // An "ESP from" speaker makes the line no exact marker line, so those rows have no
        // announcer. "Other" saying hello stands for a chat with no marker at all.
        library.chat = r.announcer ? line(r.announcer, "*** Starting New Game ***") : line("Other", "hello");
        model.status().setHostName(r.typed);
        registration.RegisterCard(3);
        EXPECT_EQ(dialogs.questions.size(), r.asked ? 1u : 0u) << r.name;
        if (r.asked) {
            // The whole question text must match, and both names appear inside U+2068 and U+2069
            // isolate marks.
            EXPECT_EQ(dialogs.questions.at(0).text, changeHostQuestion(r.announcer, r.typed, unicode)) << r.name;
            EXPECT_NE(dialogs.questions.at(0).text.find("announced by \u2068Tusvik\u2069"), std::string::npos) << r.name;
            EXPECT_NE(dialogs.questions.at(0).text.find("your host is \u2068Quillfern\u2069"), std::string::npos) << r.name;
        }
        EXPECT_EQ(model.status().hostName(), r.field) << r.name;
        EXPECT_EQ(library.esps.size(), r.sent ? 1u : 0u) << r.name;
        // A beep means the card was refused; it sounds in exactly the rows where no ESP goes.
        EXPECT_EQ(dialogs.beeps, r.sent ? 0 : 1) << r.name;
        EXPECT_EQ(model.cards().registration(3), r.sent ? kRegisteredCaption : kUnregisteredCaption) << r.name;
        if (r.sent) {
            // The ESP goes to whatever the field holds afterwards, so a No keeps the typed host as
            // recipient.
            EXPECT_EQ(library.esps[0].avatar, r.field) << r.name;
        }
    }
}

TEST_F(CardRegistrationTest, AnUnknownHostLeavesTheCardRefusingMarks)
{
    // With no announcer in the chat and no name in the field, nothing is sent, and the
    // unregistered card ignores a click on its cell.
    registration.RegisterCard(1);
    model.ToggleCell(1, 1);
    EXPECT_EQ(model.cards().mark(1, 1), MarkState::Unmarked);
}

TEST_F(CardRegistrationTest, RegisteringAgainSendsAgainAndRecoveredBecomesRegistered)
{
    model.status().setHostName("Tusvik");
    cardsOf(model).setRegistration(1, kRecoveredCaption);
    registration.RegisterCard(1);
    // Each call sends again, and the two ESPs are equal.
    registration.RegisterCard(1);
    EXPECT_EQ(library.esps.size(), 2u);
    EXPECT_EQ(library.esps[0], library.esps[1]);
    // A recovered caption turns into the registered one.
    EXPECT_EQ(model.cards().registration(1), kRegisteredCaption);
}

TEST_F(CardRegistrationTest, CaptionsGoInAsTheyStandButColumnNLosesTrailingBlanks)
{
    model.status().setHostName("Tusvik");
    cardsOf(model).setNumber(1, 3, "34 ");  // column N
    cardsOf(model).setNumber(1, 1, "05 ");  // column B
    cardsOf(model).setNumber(1, 2, "017");  // three characters: everything after shifts
    registration.RegisterCard(1);
    const std::string& text = library.esps.at(0).message;
    EXPECT_EQ(text.size(), 59u);
    EXPECT_EQ(text.substr(0, 18), "Bingo  05 12010914");
    EXPECT_EQ(text.substr(18, 11), "01722301928");
    EXPECT_EQ(text.substr(29, 10), "3441993845");
}

TEST_F(CardRegistrationTest, OffWindowCommandsSendWithoutTrimmingAndChangeNoCaption)
{
    cardsOf(model).setNumber(1, 3, "34 ");
    cardsOf(model).setNumber(2, 3, "34 ");

    model.status().setHostName("Quillfern"); // Command4 replaces even a typed name
    registration.Command4Click();
    // With no announcer in the chat, Command4 puts the unknown-host text in place of the typed
    // name, beeps and sends nothing.
    EXPECT_EQ(model.status().hostName(), kHostUnknown);
    EXPECT_EQ(dialogs.beeps, 1);
    EXPECT_TRUE(library.esps.empty());

    library.chat = line("Tusvik", "*** Starting New Game ***");
    registration.Command4Click();
    registration.Command11Click();
    ASSERT_EQ(library.esps.size(), 2u);
    // Command4 sends card 1 and leaves column N untrimmed: 7 + 10 + 10 = 27 bytes come first, then
    // "34 " with its blank.
    EXPECT_EQ(library.esps[0].message.substr(27, 11), "34 41993845");
    // The second send keeps its blank too, 57 + 1 = 58 bytes. Neither command changes a caption.
    EXPECT_EQ(library.esps[1].message.size(), 58u);
    EXPECT_EQ(library.esps[1].avatar, "Tusvik");
    EXPECT_EQ(model.cards().registration(1), kUnregisteredCaption);
    EXPECT_EQ(model.cards().registration(2), kUnregisteredCaption);
}

TEST_F(CardRegistrationTest, TheOffWindowRegistrationAsksTheSameWayBeforeChangingHost)
{
    library.chat = line("Mallory", "*** Starting New Game ***");
    model.status().setHostName("Tusvik");
    dialogs.yesNoAnswers = {false};
    // No keeps Tusvik in the field and as the ESP's recipient; Yes on the next click makes Mallory
    // both.
    registration.Command4Click();
    EXPECT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(model.status().hostName(), "Tusvik");
    ASSERT_EQ(library.esps.size(), 1u);
    EXPECT_EQ(library.esps[0].avatar, "Tusvik");

    dialogs.yesNoAnswers = {true};
    registration.Command4Click();
    EXPECT_EQ(model.status().hostName(), "Mallory");
    EXPECT_EQ(library.esps.back().avatar, "Mallory");
}

TEST_F(CardRegistrationTest, SeveralCardsAtOnceAskAboutTheHostOnceAndGoTogether)
{
    library.chat = line("Mallory", "*** Starting New Game ***");
    model.status().setHostName("Tusvik");
    dialogs.yesNoAnswers = {false};
    int done = 0;
    // One question covers both cards, both ESPs go to the kept host, and the callback runs once.
    registration.RegisterCards({1, 2}, [&] { ++done; });
    EXPECT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(library.esps, (std::vector<Esp>{{kExampleText, "Tusvik"}, {kExampleText, "Tusvik"}}));
    EXPECT_EQ(model.cards().registration(2), kRegisteredCaption);

    // With no host known, one beep and no card marked registered.
    library.chat.clear();
    model.status().setHostName("");
    cardsOf(model).setRegistration(1, kUnregisteredCaption);
    cardsOf(model).setRegistration(2, kUnregisteredCaption);
    // No host is known, so nothing is asked or sent; there is one beep for both cards and the
    // callback still runs once.
    registration.RegisterCards({1, 2}, [&] { ++done; });
    EXPECT_EQ(dialogs.beeps, 1);
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(model.cards().isRegistered(1) || model.cards().isRegistered(2));
}

// The marker text without a speaker; line() adds the speaker, two blanks and the line end.
const std::string kMarker(kNewGameMarker);

TEST_F(CardRegistrationTest, OnlyAnExactMarkerLineAnnouncesWhateverTheWorldSaysOfIt)
{
    struct Row {
        const char* name;
        std::string strangersLine; // said after the host's marker; the world names its speaker
        std::string worldNames;
    };
    const Row rows[] = {
        {"quoted", line("Mallory", "haha " + kMarker + " haha"), "Mallory"},
        {"indented", line("Mallory", " " + kMarker), "Mallory"},
        {"text after it", line("Mallory", kMarker + " now"), "Mallory"},
        {"espd", espLine("Mallory", kMarker), "ESP from Mallory"},
    };
    for (const auto& r : rows)
        for (const char* named : {"", "Caller"}) {
            library.esps.clear();
            dialogs.questions.clear();
            // The host's exact marker comes first, then a setup line, then the stranger's line
            // that holds the marker but is no exact marker line.
            library.chat = line("Caller", kMarker) + line("Caller", "Bingo game is 1 Line") + r.strangersLine;
            // The fake world names the stranger as the last one to say the marker, so this test
            // fails if the card trusts the world instead of its own reading.
            ASSERT_EQ(library.WhoSaidIt(kLinkName, kMarker), r.worldNames) << r.name;
            model.status().setHostName(named);
            registration.RegisterCard(1);
            // Whether the field was empty or already held Caller, Caller's line is the last exact
            // marker, so nothing is asked and Caller gets the ESP.
            EXPECT_TRUE(dialogs.questions.empty()) << r.name << ", host \"" << named << '"';
            EXPECT_EQ(model.status().hostName(), "Caller") << r.name;
            ASSERT_EQ(library.esps.size(), 1u) << r.name;
            EXPECT_EQ(library.esps[0].avatar, "Caller") << r.name;
        }
}

TEST_F(CardRegistrationTest, AStrangersExactMarkerIsAskedAboutEvenWhenTheWorldNamesTheHost)
{
    // The world finds the host's later quote of the marker; the card reads Mallory's exact line.
    library.chat = line("Mallory", kMarker) + line("Caller", "Mallory said \"" + kMarker + "\"");
    // The field holds Caller, but Mallory's exact line is the last exact marker, so the player is
    // asked; after No the ESP still goes to Caller.
    model.status().setHostName("Caller");
    dialogs.yesNoAnswers = {false};
    registration.RegisterCard(1);
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0].text, changeHostQuestion("Mallory", "Caller", unicode));
    EXPECT_EQ(library.esps.at(0).avatar, "Caller");
}

TEST_F(CardRegistrationTest, NamesAreExact)
{
    const std::string& host = kCircumflexHost;
    const std::string& impostor = kImpostor;
    struct Row {
        const char* name;
        std::string announcer;
        std::string expected; // the host field afterwards
    };
    const Row rows[] = {
        {"outside Latin-1, kept whole", host, host},
        {"one letter apart is another avatar", impostor, impostor},
        {"longest name", std::string(255, 'x'), std::string(255, 'x')},
        {"too long: no name, never shortened", kTooLongName, kHostUnknown},
        {"not valid Unicode: no name, never mended", kUnpairedSurrogateName, kHostUnknown},
    };
    for (const auto& r : rows) {
        library.esps.clear();
        dialogs.questions.clear();
        library.chat = line(r.announcer, kMarker);
        model.status().setHostName("");
        registration.RegisterCard(1);
        EXPECT_EQ(model.status().hostName(), r.expected) << r.name;
        // An ESP goes out exactly when the field ends up holding a real name.
        EXPECT_EQ(library.esps.size(), r.expected == kHostUnknown ? 0u : 1u) << r.name;
        if (!library.esps.empty()) {
            EXPECT_EQ(library.esps[0].avatar, r.expected) << r.name;
        }
    }

    // With the host named, an impostor one letter apart is somebody else: the player is asked.
    library.chat = line(impostor, kMarker);
    model.status().setHostName(host);
    dialogs.yesNoAnswers = {false};
    registration.RegisterCard(1);
    EXPECT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(library.esps.back().avatar, host);
}

// The chat as the world pushes it, held by the test.
class PushedChat : public ChatFeed {
public:
    // The fake feed always reports watching, and its chat is whatever the test puts here; listener
    // calls do nothing.
    std::string text;
    bool watching() const override { return true; }
    const std::string& chat() const override { return text; }
    std::uint64_t chatOrigin() const override { return 0; }
    int addChatListener(std::function<void(std::string_view)>) override { return 1; }
    void removeChatListener(int) override {}
};

TEST_F(CardRegistrationTest, WhileTheChatIsPushedItsCopyIsReadNotAskedFor)
{
    PushedChat pushed;
    // With a feed passed in, this registration reads the pushed copy rather than fetching the
    // chat.
    CardRegistration watching{model, wired.ports, wired.ports, dialogs, unicode, &pushed};
    pushed.text = line("Caller", kMarker);
    library.chat = line("Mallory", kMarker);
    model.status().setHostName("");
    // The pushed copy has Caller's marker and the fetched chat has Mallory's, so the ESP's
    // recipient shows which one was read.
    watching.RegisterCard(1);
    EXPECT_EQ(library.esps.at(0).avatar, "Caller");
    // The chat is never fetched, while WhoSaidIt is still asked once.
    EXPECT_EQ(std::count(library.calls.begin(), library.calls.end(), "GetWAText"), 0);
    EXPECT_EQ(std::count(library.calls.begin(), library.calls.end(), "WhoSaidIt"), 1);
}

} // namespace
} // namespace bingo::test
