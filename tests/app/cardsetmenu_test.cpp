/*
 * Tests saving and loading a cardset file through SaveCardsetFile and LoadCardsetFile, against a
 * freshly dealt model and a fake dialogs object whose queued file answers play the part of what
 * the user picks. Each test queues a path with choose, makes one call, then checks the file's
 * bytes, the dialogs and messages shown, and the cards before and after. A pattern text whose
 * every caption names its own card and cell shows where the loader puts each pair of characters.
 * Bad files, unreadable paths, cancelled dialogs and failed writes must leave both the cards and
 * the folder as they were.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>

#include "model/cardmodel.h"
#include "support/wiredcard.h"
#include "app/cardsetmenu.h"
#include "storage/cardsetfile.h"
#include "storage/textfile.h"
#include "support/fakes.h"
#include "support/qtfiles.h"
#include "support/cardmodellayout.h"

namespace bingo::test {
namespace {

// A cardset text whose caption of card k, cell i reads "<k-1><(i-1) mod 10>",
// so that every cell shows where the reader took it from.
std::string patternText()
{
    std::string text;
    // Cells form the outer loop and cards the inner one, so the text runs cell by cell with every
    // card's caption for that cell side by side; the tests find card k, cell i at offset
    // 20*(i-1)+2*(k-1).
    for (int cell = 1; cell <= kCellCount; ++cell)
        for (int card = 1; card <= kCardCount; ++card) {
            // The first character is the card counted from nought, the second the cell counted
            // from nought mod 10: card 3, cell 12 gives "21".
            text += static_cast<char>('0' + card - 1);
            text += static_cast<char>('0' + (cell - 1) % 10);
        }
    return text;
}

// The caption patternText puts at card, cell, for checking a loaded card cell by cell.
std::string patternCaption(int card, int cell)
{
    return {static_cast<char>('0' + card - 1), static_cast<char>('0' + (cell - 1) % 10)};
}

// Wraps a text in the file's one-line framing; 500 digits make 3+500+3 = 506 bytes.
std::string cardsetLine(const std::string& text) { return "1,\"" + text + "\"\r\n"; }

class CardsetFileTest : public ::testing::Test, protected CardRig {
protected:
    QTemporaryDir dir;

    // Dealing every card first means the numbers differ from the pattern, so a load that did
    // nothing would show.
    CardsetFileTest()
    {
        model.ResetCardTallies();
        cardsOf(model).dealAll();
    }

    QString file(const QString& name) const { return dir.filePath(name); }
    // Encoded as the file system's bytes, so a name such as "Kärtchen.Qiv" reaches the fake dialog
    // as it would from a real one.
    void choose(const QString& path) { dialogs.fileAnswers.push_back(QFile::encodeName(path).toStdString()); }
    // Passes raw answers such as "*.Qiv" or "" unchanged, for the cases the menu must treat as a
    // cancel.
    void choose(const char* name) { dialogs.fileAnswers.push_back(name); }

    std::string numbers() const { return CardsetText(model.cards()); }
    // Everything on the cards but their numbers, and the game-wide state.
    std::string everythingButNumbers() const
    {
        // Title, host name and called count are game-wide; each card then adds its registration,
        // centre text colour and every cell's mark, so any change outside the numbers alters the
        // string.
        std::string s = model.status().title() + "|" + model.status().hostName() + "|" + std::to_string(model.callBoard().count());
        for (int card = 1; card <= kCardCount; ++card) {
            s += "|" + model.cards().registration(card) + ":" + std::to_string(model.cards().centreTextColour(card)) + ":";
            for (int cell = 1; cell <= kCellCount; ++cell)
                s += std::to_string(static_cast<int>(model.cards().mark(card, cell))) + ",";
        }
        return s;
    }
    std::vector<CardTally> tallies() const
    {
        std::vector<CardTally> v;
        for (int card = 1; card <= kCardCount; ++card)
            v.push_back(model.cards().card(card).tally);
        return v;
    }
    // Hidden entries count as well, so a leftover temporary file beside the target would fail the
    // folder checks.
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }
};

TEST_F(CardsetFileTest, SavedCardsMakeA506ByteLineThatLoadsBack)
{
    const QString path = file(QString::fromUtf8("Kärtchen.Qiv"));
    choose(path);
    SaveCardsetFile(model, dialogs);

    ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
    EXPECT_EQ(dialogs.fileDialogs[0].title, "Save Bingo Qiv (Card) Cardset");
    EXPECT_EQ(dialogs.fileDialogs[0].defaultExtension, "Qiv");
    EXPECT_EQ(dialogs.fileDialogs[0].filter, "Qiv");
    EXPECT_EQ(dialogs.fileDialogs[0].initialName, "*.Qiv");
    EXPECT_TRUE(dialogs.messages.empty());

    const std::string bytes = fileBytes(path);
    // Checks the framing bytes at both ends, then that every caption sits at the offset the
    // pattern uses.
    ASSERT_EQ(bytes.size(), 506u);
    EXPECT_EQ(bytes.substr(0, 3), "\x31\x2C\x22");
    EXPECT_EQ(bytes.substr(503), "\x22\x0D\x0A");
    for (int card = 1; card <= kCardCount; ++card)
        for (int cell = 1; cell <= kCellCount; ++cell)
            ASSERT_EQ(bytes.substr(3 + 20 * (cell - 1) + 2 * (card - 1), 2), model.cards().number(card, cell))
                << "card " << card << " cell " << cell;

    const std::string saved = numbers();
    // A fresh deal changes the numbers, so the equality after loading proves the file was read
    // back.
    cardsOf(model).dealAll();
    ASSERT_NE(numbers(), saved);
    choose(path);
    LoadCardsetFile(model, dialogs);
    EXPECT_EQ(numbers(), saved);
    EXPECT_EQ(dialogs.fileDialogs[1].title, "Open Bingo Qiv (Card) Cardset");
    EXPECT_EQ(dialogs.fileDialogs[1].defaultExtension, "Qiv");
    EXPECT_EQ(dialogs.fileDialogs[1].filter, "Qiv");
    EXPECT_EQ(dialogs.fileDialogs[1].initialName, "*.Qiv");
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(dialogs.questions.empty()) << "no registered card, nothing to ask";
}

TEST_F(CardsetFileTest, LoadingGivesEachCellItsTwoCharactersInWriterOrder)
{
    putFile(file("pattern.Qiv"), cardsetLine(patternText()));
    choose(file("pattern.Qiv"));
    LoadCardsetFile(model, dialogs);
    for (int card = 1; card <= kCardCount; ++card)
        for (int cell = 1; cell <= kCellCount; ++cell)
            ASSERT_EQ(model.cards().number(card, cell), patternCaption(card, cell)) << "card " << card << " cell " << cell;
}

TEST_F(CardsetFileTest, LoadingKeepsMarksAndGameStateButAChangedRegisteredCardMustRegisterAgain)
{
    model.cardRegistered(2);
    // Card 5 is given a registration too; its numbers stay unchanged below, so it must keep it.
    cardsOf(model).setRegistration(5, kRecoveredCaption);
    model.status().setSelectorText(Selector::BingoGames, "1 Line");
    model.status().setHostName("Caller");
    for (int cell = 1; cell <= 5; ++cell)
        model.ToggleCell(2, cell); // a full top row: blue, and card 2's BINGO
    model.ToggleCell(5, 7);
    model.setCalled(12);
    model.status().setTitle("Bingo Qiv - 1.0.0.0 | 1 number(s) called |");
    ASSERT_EQ(model.cards().mark(2, 1), MarkState::Highlighted);
    ASSERT_TRUE(model.winCalls().BingoCalledFlags(2));
    const std::string before = everythingButNumbers();
    const auto talliesBefore = tallies();

    // The file changes every card but card 5, which keeps its registration.
    std::string text = patternText();
    for (int cell = 1; cell <= kCellCount; ++cell)
        text.replace(20 * (cell - 1) + 8, 2, model.cards().number(5, cell));
    putFile(file("pattern.Qiv"), cardsetLine(text));
    choose(file("pattern.Qiv"));
    // Answers yes to the one question about registered card 2, whose numbers the file changes.
    dialogs.yesNoAnswers = {true};
    LoadCardsetFile(model, dialogs);

    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0].title, "Bingo Qiv - Registered Card");
    EXPECT_EQ(dialogs.questions[0].text.substr(0, 25), "Card 2 is registered: the");
    EXPECT_NE(dialogs.questions[0].text.find("Load the cardset anyway?"), std::string::npos);
    EXPECT_EQ(numbers(), text);
    // Only the changed registered card loses its registration and its BINGO flag; card 5,
    // unchanged, keeps its caption.
    EXPECT_EQ(model.cards().registration(2), kUnregisteredCaption);
    EXPECT_EQ(model.cards().registration(5), kRecoveredCaption);
    EXPECT_FALSE(model.winCalls().BingoCalledFlags(2));
    // Registering card 2 again restores the one thing the load undid, so the rest must match
    // exactly, tallies included.
    model.cardRegistered(2); // all else is as it was
    EXPECT_EQ(everythingButNumbers(), before);
    EXPECT_EQ(tallies(), talliesBefore);
}

TEST_F(CardsetFileTest, NoToTheQuestionLoadsNothing)
{
    model.cardRegistered(9);
    // A registered card whose numbers the pattern changes triggers the question; a no must leave
    // numbers and state untouched.
    const std::string before = numbers() + everythingButNumbers();
    putFile(file("pattern.Qiv"), cardsetLine(patternText()));
    choose(file("pattern.Qiv"));
    dialogs.yesNoAnswers = {false};
    LoadCardsetFile(model, dialogs);
    EXPECT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(numbers() + everythingButNumbers(), before);
}

TEST_F(CardsetFileTest, CancellingEitherDialogWritesAndChangesNothing)
{
    // A relative write of the literal "*.Qiv" would land in the work folder, where entries() would
    // see it.
    ASSERT_TRUE(QDir::setCurrent(dir.path())); // a mistaken "*.Qiv" file would land here
    const std::string before = numbers() + everythingButNumbers();
    // Each answer goes to both a save and a load, giving six dialogs, none of which may write a
    // file or change a card.
    for (const char* answer : {"*.Qiv", "*.Qiv   ", ""}) {
        choose(answer);
        SaveCardsetFile(model, dialogs);
        choose(answer);
        LoadCardsetFile(model, dialogs);
    }
    EXPECT_EQ(dialogs.fileDialogs.size(), 6u);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(entries().isEmpty()) << entries().join(",").toStdString();
    EXPECT_EQ(numbers() + everythingButNumbers(), before);
    // Moves out of the work folder again before it is removed.
    ASSERT_TRUE(QDir::setCurrent(QDir::rootPath()));
}

TEST_F(CardsetFileTest, SavingOverAFileReplacesItWhole)
{
    // The old file is four times longer than a line, so any tail of 'x' left after the save would
    // show.
    putFile(file("old.Qiv"), std::string(2000, 'x'));
    choose(file("old.Qiv"));
    SaveCardsetFile(model, dialogs);
    EXPECT_EQ(fileBytes(file("old.Qiv")), cardsetLine(numbers()));
    EXPECT_EQ(entries(), QStringList{"old.Qiv"});
}

TEST_F(CardsetFileTest, AFileThatCannotBeWrittenIsReportedAndNothingIsLeftBehind)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.Qiv"));
    // One path has no parent folder and the other is a folder; each must give exactly one critical
    // File Error and create nothing.
    for (const QString& path : {file("missing/cards.Qiv"), file("folder.Qiv")}) {
        dialogs.messages.clear();
        choose(path);
        SaveCardsetFile(model, dialogs);
        ASSERT_EQ(dialogs.messages.size(), 1u) << path.toStdString();
        EXPECT_EQ(dialogs.messages[0].title, "File Error");
        EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Critical);
        EXPECT_FALSE(dialogs.messages[0].text.empty());
    }
    EXPECT_EQ(entries(), QStringList{"folder.Qiv"});
}

TEST_F(CardsetFileTest, AWriteThatFailsHalfWayKeepsTheOldFile)
{
    const std::string old = cardsetLine(patternText());
    putFile(file("old.Qiv"), old);

    // A file-size limit below one line makes the disk refuse the write itself.
    survivePastFileSizeLimit(); // as the program does at start
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // 100 bytes is below the 506-byte line, so the write fails partway.
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    choose(file("old.Qiv"));
    SaveCardsetFile(model, dialogs);
    // Restored before any assertion, since a failing ASSERT returns early and would leave the
    // limit in place.
    setrlimit(RLIMIT_FSIZE, &saved);

    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, "File Error");
    // The old contents must survive intact with no partial or temporary file beside them.
    EXPECT_EQ(fileBytes(file("old.Qiv")), old);
    EXPECT_EQ(entries(), QStringList{"old.Qiv"});
}

TEST_F(CardsetFileTest, FilesNotHoldingFiveHundredDigitsAreRefusedAndTheCardsStay)
{
    const std::string digits = patternText();
    struct Row {
        const char* name;
        std::string bytes;
    };
    const Row rows[] = {
        {"an empty file", ""},
        {"a file of one item", "1\r\n"},
        {"one item without a line end", "1"},
        {"a short text", cardsetLine("0102")},
        {"499 digits", cardsetLine(digits.substr(1))},
        {"501 digits", cardsetLine(digits + "7")},
        {"a three-character caption", cardsetLine("100" + digits.substr(2))},
        {"a letter among the digits", cardsetLine("0A" + digits.substr(2))},
        {"a blank among the digits", cardsetLine(" 1" + digits.substr(2))},
        {"an empty text", cardsetLine("")},
        {"a text without its closing quote", "1,\"" + digits + "\r\n"},
        {"a good line in a file over the size limit", cardsetLine(digits) + std::string(5000, ' ')},
    };
    int n = 0;
    for (const auto& r : rows) {
        const QString path = file(QString("bad%1.Qiv").arg(++n));
        putFile(path, r.bytes);
        dialogs.messages.clear();
        const std::string before = numbers() + everythingButNumbers();

        choose(path);
        LoadCardsetFile(model, dialogs);

        ASSERT_EQ(dialogs.messages.size(), 1u) << r.name;
        EXPECT_EQ(dialogs.messages[0].text, "File isn't reconized as a valid Bingo Qiv (Card) File") << r.name;
        EXPECT_EQ(dialogs.messages[0].title, "File Error") << r.name;
        EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Critical) << r.name;
        EXPECT_EQ(numbers() + everythingButNumbers(), before) << r.name;
    }

    // A good file loads at once afterwards.
    dialogs.messages.clear();
    putFile(file("good.Qiv"), cardsetLine(digits));
    choose(file("good.Qiv"));
    LoadCardsetFile(model, dialogs);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(numbers(), digits);
}

TEST_F(CardsetFileTest, PathsThatNameNoReadableFileAreRefused)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.Qiv"));
    // A FIFO with no writer would block a reader forever, and /dev/zero never ends; both must be
    // refused rather than waited on.
    ASSERT_EQ(mkfifo(QFile::encodeName(file("pipe.Qiv")).constData(), 0600), 0); // would block a reader
    for (const QString& path : {file("missing.Qiv"), file("folder.Qiv"), file("pipe.Qiv"), QString("/dev/zero")}) {
        dialogs.messages.clear();
        const std::string before = numbers();
        choose(path);
        LoadCardsetFile(model, dialogs);
        ASSERT_EQ(dialogs.messages.size(), 1u) << path.toStdString();
        EXPECT_EQ(dialogs.messages[0].text, "File isn't reconized as a valid Bingo Qiv (Card) File");
        EXPECT_EQ(numbers(), before);
    }
}

} // namespace
} // namespace bingo::test
