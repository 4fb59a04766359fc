// The game board as the player meets it: what its labels say, what its
// pictures and number board show in colour, what its buttons and switches do.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QStyle>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/boardpresenter.h"
#include "model/cardmodel.h"
#include "support/boards.h"
#include "support/fakes.h"
#include "support/qtfiles.h"
#include "ui/board/boardpreferences.h"
#include "ui/board/gameboard.h"
#include "ui/board/numberboard.h"
#include "ui/board/patternview.h"
#include "support/cardmodellayout.h"
#include "uitest.h"

namespace bingo {
namespace {

using test::contrast;
using test::darkPalette;

// Every card shows the same numbers, column by column top to bottom:
// B 1..5, I 16..20, N 31 32 (centre) 34 35, G 46..50, O 61..65.
constexpr int kFirstOfColumn[] = {1, 16, 31, 46, 61};
// Seconds since midnight: at(20, 14, 3) is 20*3600 + 14*60 + 3 = 72843, the fixture's starting
// time.
constexpr TimeOfDay at(int h, int m, int s) { return h * 3600 + m * 60 + s; }

// One chat line as the presenter is fed it: speaker, a colon, two spaces, the text, then CRLF.
// say() appends these raw, so every line must keep that ending.
std::string line(const std::string& speaker, const std::string& text) { return speaker + ":  " + text + "\r\n"; }
// The letter comes from "BINGO" indexed by (n - 1) / 15, so n must lie in 1..75. For example, 40
// gives 39 / 15 = 2, so the line is "Caller:  N - 40 \r\n", with the space before the line end.
std::string call(int n) { return line("Caller", std::string(1, "BINGO"[(n - 1) / 15]) + " - " + std::to_string(n) + " "); }

// Members are built in declaration order. So model, presenter, preferences, done, announced and
// programActive all exist before board is made from them, and board, declared later, is destroyed
// before them.
class GameBoardTest : public ::testing::Test {
protected:
    // A fresh folder for each test holds the board's preferences file. It is removed when the test
    // ends, so no preference leaks between tests.
    QTemporaryDir folder;
    test::FixedClock clock;
    CardModel model{clock};
    // The time the presenter stamps on each host line it takes. Tests move it between say() calls
    // to change the stamp.
    TimeOfDay now = at(20, 14, 3);
    // Time is read through the lambda, so a change to now shows in the next line the presenter
    // reads.
    BoardPresenter presenter{model, [this] { return now; }, [] {}};
    // Tests check what was written by opening a second BoardPreferences on this same path.
    BoardPreferences preferences{folder.filePath("board.conf")};
    std::vector<std::string> done; // what the board's actions were asked to do
    std::vector<std::string> announced; // what it gave assistive tools to say
    // What the board's programActive action reports. While it is false, one-away and sent alerts
    // are also notified; while it is true, they only beep.
    bool programActive = false;
    // Built last among the members the board's actions use, because its lambdas capture this.
    std::unique_ptr<GameBoard> board = makeBoard();
    // The whole transcript so far. Each say() passes all of it, not only the new text, to
    // chatRead.
    std::string chat;

    // Deals one fixed layout to every card, so each test knows which number sits in which cell.
    GameBoardTest()
    {
        // The centre cell is skipped and left as the model has it, which the pictures show as free
        // on every card.
        for (int card = 1; card <= kCardCount; ++card)
            for (int cell = 1; cell <= kCellCount; ++cell)
                if (cell != kCentreCell) {
                    // (cell - 1) / 5 is the row from 0 to 4, added to the column's first number.
                    // For example, cell 21, in column B, gives 1 + 20 / 5 = 5, the "B 5" the tests
                    // wait on. Cell 25 in column O gives 61 + 4 = 65.
                    const int n = kFirstOfColumn[columnOf(cell)] + (cell - 1) / 5;
                    // Cards hold numbers as text, padded to two digits, so 5 is stored as "05".
                    // number() hands back that string.
                    cardsOf(model).setNumber(card, cell, (n < 10 ? "0" : "") + std::to_string(n));
                }
        // Only this speaker's lines count as the host's: "Bob" in the first test never reaches the
        // words list.
        model.status().setHostName("Caller");
    }

    // A board whose actions only record what they were asked into done and announced. Tests call
    // this again to get a fresh board over the same preferences, as reopening the program would.
    std::unique_ptr<GameBoard> makeBoard()
    {
        GameBoardActions a;
        // Records the request and then really moves the model on, so tests can see registrations
        // cleared afterwards.
        a.nextGame = [this] {
            done.emplace_back("next game");
            model.NextGame();
        };
        a.beep = [this] { done.emplace_back("beep"); };
        // Urgency is recorded as its integer value. Tests expect 0 for a card one call away, and 1
        // for a claim sent or a host's verdict.
        a.notify = [this](const QString& summary, const QString& body, DesktopNotifier::Urgency urgency) {
            // "notify <urgency> <summary> / <body>"
            done.push_back("notify " + std::to_string(static_cast<int>(urgency)) + " " + summary.toStdString() +
                           (body.isEmpty() ? "" : " / " + body.toStdString()));
            // Tells the board the notification was shown.
            return true;
        };
        // Read when the board decides whether to notify.
        a.programActive = [this] { return programActive; };
        // Any kind other than Good and NotGood is recorded as "sound unclear".
        a.verdictSound = [this](Verdict::Kind kind) {
            done.emplace_back(kind == Verdict::Kind::Good ? "sound good" : kind == Verdict::Kind::NotGood ? "sound not good" : "sound unclear");
        };
        // Recorded on every open and close, which is why done starts with "opened" after
        // openBoard().
        a.openChanged = [this](bool open) { done.emplace_back(open ? "opened" : "closed"); };
        // Kept apart from done, so the tests can show that announcing continues while sound and
        // notifications are off.
        a.announce = [this](const QString& text) { announced.push_back(text.toStdString()); };
        return std::make_unique<GameBoard>(presenter, preferences, a);
    }

    // Appends text as given, so callers pass whole lines built by line() or call(), or typed out
    // with "\r\n".
    void say(const std::string& text)
    {
        // Must grow and never be replaced: chatRead always gets the transcript from its first
        // line.
        chat += text;
        presenter.chatRead(chat);
    }
    // Toggles each cell the pattern picks: five rows split by '/', with 'x' for a cell and '*' for
    // the centre. Toggling twice unmarks a cell.
    void mark(int card, std::string_view cells)
    {
        for (int cell : test::cellsOf(cells))
            model.ToggleCell(card, cell);
    }
    // Searches all descendants by object name. A missing name fails the test without stopping it,
    // and returns null.
    template <typename T = QLabel> T* control(const char* name) const
    {
        T* found = board->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // What a label says, when the player can see it; "<hidden>" otherwise.
    std::string says(const char* name) const
    {
        // isVisibleTo asks whether the widget would show were the board shown, so this still works
        // on a closed board.
        QWidget* w = control<QWidget>(name);
        // A null from control() also reads as "<hidden>".
        if (!w || !w->isVisibleTo(board.get()))
            return "<hidden>";
        // Buttons such as nextGame and bingoNext give their caption. Any other named widget passed
        // here is treated as a label.
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            return b->text().toStdString();
        return static_cast<QLabel*>(w)->text().toStdString();
    }
    // Each entry is "hh:mm:ss  text": eight characters of time and two spaces, so substr(10)
    // leaves the host's words.
    std::vector<std::string> words() const
    {
        std::vector<std::string> w;
        auto* list = control<QListWidget>("words");
        for (int i = 0; i < list->count(); ++i)
            w.push_back(list->item(i)->text().toStdString());
        return w;
    }
    // The colour the player sees inside a widget's area, away from its border and text.
    static QColor seen(QWidget* widget, QRect area) { return widget->grab(area).toImage().pixelColor(2, 2); }

    // Waits until the window is exposed, so its geometry, layout and grab() reflect a real window.
    void openBoard()
    {
        board->setOpen(true);
        // Without an exposed window, the colours read by seen() and the sizes checked later would
        // not be meaningful.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(board.get()));
    }
    // The board's parts as they stand: each whole within the window, none over another.
    void expectLaidOutWhole() const
    {
        QApplication::processEvents(); // the layout's own turn
        // Only the board's direct children are compared, so widgets nested inside one part are
        // never tested against each other.
        std::vector<QWidget*> parts;
        // The focus ring is drawn over whatever has the focus.
        for (QWidget* w : board->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isVisibleTo(board.get()) && !w->isWindow() && w->objectName() != QLatin1String("focusRing"))
                parts.push_back(w);
        // Every part must lie inside the board's own rectangle.
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const QWidget* a = parts[i];
            EXPECT_TRUE(board->rect().contains(a->geometry())) << a->objectName().toStdString();
            // j starts at i + 1, so each pair of parts is checked once.
            for (std::size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(a->geometry().intersects(parts[j]->geometry()))
                    << a->objectName().toStdString() << " over " << parts[j]->objectName().toStdString();
        }
    }
    // The names of the board's controls the player can see.
    std::set<QString> shownNames() const
    {
        // A set, so a whole and a compact form can be compared regardless of order.
        std::set<QString> names;
        // Searches every depth. Names beginning "qt_" belong to widgets Qt makes for itself, such
        // as a scroll area's viewport, and are left out.
        for (QWidget* w : board->findChildren<QWidget*>())
            if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")) &&
                w->isVisibleTo(board.get()))
                names.insert(w->objectName());
        return names;
    }
};

// A full first game: two registered cards, a chat with calls and another player's line, and marks
// placed by hand.
TEST_F(GameBoardTest, ShowsTheGameAsItStands)
{
    openBoard();
    EXPECT_EQ(board->windowTitle(), QStringLiteral("Game Board"));
    EXPECT_TRUE(board->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(says("platformNote"), "<hidden>");
    // The note holds markup, but is shown as typed.
    board->setPlatformNote(QStringLiteral("No <b>on top</b> here"));
    EXPECT_EQ(says("platformNote"), "No <b>on top</b> here");
    EXPECT_EQ(control("platformNote")->textFormat(), Qt::PlainText);

    // Only cards 1 and 2 are registered, so the third standing row stays hidden.
    model.cardRegistered(1);
    model.cardRegistered(2);
    model.status().setSelectorText(Selector::BingoGames, "1 Line");
    model.status().setSelectorText(Selector::JackpotGames, "4 Corners");
    say(line("Caller", "*** Starting New Game ***") + line("Caller", "This game is 1 Line, jackpot 4 Corners"));
    // Moved before the calls, so they are stamped 20:14:30 while the game's opening lines keep
    // 20:14:03.
    now = at(20, 14, 30);
    // Five calls, 1 to 4 and 40. Bob's line is not the host's and never appears in words.
    say(call(1) + call(2) + call(3) + call(4) + line("Bob", "so close") + call(40));
    // Marks come only from mark() here, since nothing tells the model of the calls. Card 1 stays
    // unmarked, so its best line runs through the free centre and needs 4. Card 2 has only corner
    // B 1 of 4 Corners, so it needs 3.
    mark(2, "x..../x..../x.*../x..../....."); // B 1 to B 4: waiting on B 5
    board->refresh();

    // The notice takes the time of the start line, not the later time of the calls.
    EXPECT_EQ(says("notice"), "New game at 20:14:03: 1 Line, jackpot 4 Corners");
    EXPECT_EQ(says("advice"), "<hidden>");
    EXPECT_EQ(says("nextGame"), "<hidden>");

    // The pictures: the nearest line on the best card, its marked cells green, the one to go blue.
    EXPECT_EQ(says("bingoTitle"), "Bingo: 1 Line");
    // Cells 1, 6, 11 and 16 are B 1 to B 4 in column B; cell 21 is the B 5 still to mark.
    PatternView* bingo = board->picture(Selector::BingoGames);
    for (int cell : {1, 6, 11, 16})
        EXPECT_EQ(seen(bingo, bingo->cellRect(cell)), PatternView::kMarked) << cell;
    EXPECT_EQ(seen(bingo, bingo->cellRect(21)), PatternView::kToMark);
    EXPECT_EQ(seen(bingo, bingo->cellRect(2)), PatternView::kElsewhere);
    EXPECT_EQ(seen(bingo, bingo->cellRect(13)), PatternView::kFree); // in no line of this arrangement, free on every card
    // 1 Line counts 12 arrangements: 5 rows, 5 columns and 2 diagonals.
    EXPECT_TRUE(QString::fromStdString(says("bingoPosition")).endsWith(QStringLiteral(" of 12")));
    EXPECT_EQ(says("bingoCaption"), "Card 2: 1 to go");
    EXPECT_EQ(says("jackpotTitle"), "Jackpot: 4 Corners");
    // 4 Corners has one arrangement, so there is no position to show.
    EXPECT_EQ(says("jackpotPosition"), "<hidden>"); // one arrangement only: nothing to step through
    EXPECT_EQ(says("jackpotCaption"), "Card 2: 3 to go");

    // The cards, closest first; the one away stands out.
    EXPECT_EQ(says("standing1Card"), "Card 2");
    // Cell 21 gives 1 + 20 / 5 = 5, hence B 5.
    EXPECT_EQ(says("standing1Bingo"), "1 to go\nwaiting on B 5");
    EXPECT_EQ(says("standing1Jackpot"), "3 to go");
    auto* waiting = control("standing1Bingo");
    // The one-away entry fills its ground yellow. The jackpot entry for the same card, 3 to go,
    // does not.
    EXPECT_EQ(seen(waiting, waiting->rect()), QColor(0xFF, 0xEB, 0x3B));
    EXPECT_NE(seen(control("standing1Jackpot"), control("standing1Jackpot")->rect()), QColor(0xFF, 0xEB, 0x3B));
    EXPECT_EQ(says("standing2Card"), "Card 1");
    EXPECT_EQ(says("standing2Bingo"), "4 to go");
    EXPECT_EQ(says("standing3Card"), "<hidden>");

    // The numbers called in this game, the last one emphasised.
    EXPECT_EQ(says("calls"), "Numbers called this game: 5, last N 40");
    NumberBoard* numbers = board->numberBoard();
    EXPECT_EQ(seen(numbers, numbers->numberRect(1)), NumberBoard::kCalled);
    EXPECT_EQ(seen(numbers, numbers->numberRect(40)), NumberBoard::kLast);
    EXPECT_EQ(seen(numbers, numbers->numberRect(4)), NumberBoard::kCalled);
    EXPECT_EQ(seen(numbers, numbers->numberRect(5)), NumberBoard::kUncalled);
    EXPECT_EQ(seen(numbers, numbers->numberRect(75)), NumberBoard::kUncalled);

    // Bob's line is missing, and each call is shown as "B - 1", without the trailing space it
    // arrived with.
    EXPECT_EQ(words(), (std::vector<std::string>{"20:14:03  *** Starting New Game ***",
                                                 "20:14:03  This game is 1 Line, jackpot 4 Corners",
                                                 "20:14:30  B - 1", "20:14:30  B - 2", "20:14:30  B - 3",
                                                 "20:14:30  B - 4", "20:14:30  N - 40"}));
}

// Twins has more than one arrangement, so its picture can be stepped.
TEST_F(GameBoardTest, StepsThroughTheArrangementsOfAListedGame)
{
    openBoard();
    model.cardRegistered(1);
    model.status().setSelectorText(Selector::BingoGames, "Twins");
    board->refresh();
    const std::string first = says("bingoPosition");
    PatternView* picture = board->picture(Selector::BingoGames);
    // Kept to prove that Previous returns to exactly the first picture.
    const QImage before = picture->grab().toImage();
    QTest::mouseClick(control<QPushButton>("bingoNext"), Qt::LeftButton);
    EXPECT_NE(says("bingoPosition"), first);
    EXPECT_NE(picture->grab().toImage(), before);
    QTest::mouseClick(control<QPushButton>("bingoPrevious"), Qt::LeftButton);
    EXPECT_EQ(says("bingoPosition"), first);
    EXPECT_EQ(picture->grab().toImage(), before);

    // A game with too many arrangements shows its rule instead.
    model.status().setSelectorText(Selector::BingoGames, "3 Lines");
    board->refresh();
    EXPECT_EQ(says("bingoRule"), "Any 3 lines: rows, columns or diagonals.");
    EXPECT_EQ(says("bingoNext"), "<hidden>");
}

// A game won, then a new one announced while card 1 still carries B 1, the mark from that game.
TEST_F(GameBoardTest, ANewGameOverOldMarksOffersNextGame)
{
    openBoard();
    model.cardRegistered(1);
    say(line("Caller", "*** Starting New Game ***") + call(1));
    // The chat alone marks nothing: the model is told of the call and marks its registered cards,
    // as automark would.
    model.setCalled(1);
    model.MarkCalledNumbers();
    say(line("Caller", "BINGO for card 1 is good!") + line("Caller", "*** Starting New Game ***") +
        line("Caller", "This game is X Game"));
    board->refresh();
    EXPECT_EQ(says("notice"), "New game at 20:14:03: X Game");
    EXPECT_EQ(says("advice"), "New game: your cards still hold the last game's marks. Next Game (F2)\n"
                              "The host announced X Game: pick it in Bingo Game.");
    EXPECT_EQ(says("nextGame"), "Next Game (F2)");
    // Kept to show that Next Game clears the registration but keeps the card's numbers.
    const std::string numbers = model.cards().number(1, 1);

    // done holds "opened" from openBoard() and then the button's request. The advice then turns to
    // registering a card.
    QTest::mouseClick(control<QPushButton>("nextGame"), Qt::LeftButton);
    board->refresh();
    EXPECT_EQ(done, (std::vector<std::string>{"opened", "next game"}));
    EXPECT_EQ(model.cards().registration(1), kUnregisteredCaption);
    EXPECT_EQ(model.cards().number(1, 1), numbers);
    EXPECT_EQ(says("nextGame"), "<hidden>");
    EXPECT_EQ(says("advice"), "No card is registered: click \"Register Card\" under a card.\n"
                              "The host announced X Game: pick it in Bingo Game.");
}

// Checks every visible label and words entry against its background, under a light theme and a
// dark one.
TEST_F(GameBoardTest, EveryLineReadsInALightAndADarkTheme)
{
    // Advice, a card one call away, a claim: the lines the board colours.
    model.cardRegistered(3);
    model.status().setSelectorText(Selector::BingoGames, "1 Line");
    say(line("Caller", "*** Starting New Game ***") + line("Caller", "This game is X Game"));
    // Card 3 marks B 1, I 16, N 31 and G 46 along row 1, one call from 1 Line. The claim then adds
    // a "BINGO sent" line to words.
    mark(3, "xxxx./...../..*../...../.....");
    model.Command1Click();
    // Saved so the application palette can be restored after the loop.
    const QPalette theme = QApplication::palette();
    for (const auto& [name, palette] : {std::pair{"light", QApplication::style()->standardPalette()},
                                        std::pair{"dark", darkPalette()}}) {
        SCOPED_TRACE(name);
        QApplication::setPalette(palette);
        // Remade after the palette changes, so the board takes its colours from the new theme.
        board = makeBoard();
        openBoard();
        board->refresh();
        int coloured = 0;
        for (const QLabel* l : board->findChildren<QLabel*>()) {
            if (!l->isVisibleTo(board.get()) || l->text().isEmpty())
                continue;
            // A label that does not fill its own ground shows the board's Window colour behind its
            // text.
            const QColor back = (l->autoFillBackground() ? l->palette() : board->palette()).color(QPalette::Window);
            coloured += l->autoFillBackground() ? 1 : 0;
            // 4.5:1 is the WCAG minimum contrast for normal text.
            EXPECT_GE(contrast(l->palette().color(QPalette::WindowText), back), 4.5) << l->text().toStdString();
        }
        // At least two labels paint their own ground here: the advice and card 3's standing.
        EXPECT_GE(coloured, 2); // the advice, card 3's standing
        auto* list = control<QListWidget>("words");
        int claims = 0;
        for (int i = 0; i < list->count(); ++i) {
            const QListWidgetItem* item = list->item(i);
            // Entries without their own colours use the list's Text on Base. Exactly one entry,
            // the claim, sets a foreground.
            const QVariant fore = item->data(Qt::ForegroundRole);
            const QVariant back = item->data(Qt::BackgroundRole);
            claims += fore.isValid() ? 1 : 0;
            EXPECT_GE(contrast(fore.isValid() ? fore.value<QBrush>().color() : list->palette().color(QPalette::Text),
                               back.isValid() ? back.value<QBrush>().color() : list->palette().color(QPalette::Base)),
                      4.5)
                << item->text().toStdString();
        }
        EXPECT_EQ(claims, 1);
    }
    // Restored so later tests see the theme they started with.
    QApplication::setPalette(theme);
}

// With a large interface font every number, letter and star lies within its cell.
TEST(GameBoardFonts, NumbersAndLettersFitTheirCellsAtSixteenPoints)
{
    // 16 points, with bold for called numbers and letters, is the widest text either grid must
    // hold.
    QFont large = QApplication::font();
    large.setPointSizeF(16);
    QFont bold = large;
    bold.setBold(true);
    const QFontMetrics metrics(bold); // called numbers and letters are bold; the rest are smaller
    const auto fits = [&](const QRect& cell, const QString& text) {
        // Shrinks the cell by a pixel on each side, so text touching the border fails.
        const QRect inside = cell.adjusted(1, 1, -1, -1); // within the cell's border
        // The text is laid out centred within the inset area, and must not spill beyond it.
        return inside.contains(metrics.boundingRect(inside, Qt::AlignCenter, text));
    };

    // Runs once for each form of the number board.
    for (const bool compact : {false, true}) {
        SCOPED_TRACE(compact ? "compact" : "whole");
        NumberBoard numbers;
        numbers.setFont(large);
        numbers.setCompact(compact);
        for (int n = 1; n <= 75; ++n)
            EXPECT_TRUE(fits(numbers.numberRect(n).adjusted(0, 0, -1, -1), QString::number(n))) << n;
        // The strip left of number 1, where the row letters stand. A wide letter, W, is tried
        // there.
        EXPECT_TRUE(fits({0, 0, numbers.numberRect(1).left(), numbers.numberRect(1).height()}, QStringLiteral("W")));
        // After the font and form change, the board already has the size it asks for.
        EXPECT_EQ(numbers.size(), numbers.sizeHint());
    }

    PatternView picture;
    picture.setFont(large);
    const QRect first = picture.cellRect(1);
    // The star drawn in the free centre cell.
    EXPECT_TRUE(fits(picture.cellRect(kCentreCell), QString(QChar(0x2605))));
    // The strip above the first row, up to two pixels into it, where the column letters stand. G
    // is tried there.
    EXPECT_TRUE(fits({first.left(), 0, first.width(), first.top() + 2}, QStringLiteral("G")));
    EXPECT_EQ(picture.size(), picture.sizeHint());
}

TEST_F(GameBoardTest, AlertsSoundAndNotifyAsSwitchedWhileNoWindowOfTheProgramIsActive)
{
    openBoard();
    // Drops the "opened" entry, so only alerts are compared.
    done.clear();
    model.cardRegistered(3);
    model.status().setSelectorText(Selector::BingoGames, "1 Line");
    // Refreshed before any mark, so the next refresh sees the change to one away.
    board->refresh();
    mark(3, "xxxx./...../..*../...../.....");
    // With the program inactive, one away both beeps and notifies at urgency 0.
    board->refresh();
    // With the program active, the completed row only beeps, hence the final "beep" with no
    // notification.
    programActive = true;
    mark(3, "....x/...../..*../...../.....");
    board->refresh();
    EXPECT_EQ(done, (std::vector<std::string>{"beep", "notify 0 Card 3 is one call away from 1 Line: waiting on O 61",
                                              "beep"}));

    // Both switches off, and remembered so.
    control<QCheckBox>("sound")->click();
    control<QCheckBox>("notifications")->click();
    EXPECT_FALSE(preferences.sound());
    EXPECT_FALSE(preferences.notifications());
    done.clear();
    // Inactive again, but with both switches off, the claim sounds and notifies nothing.
    programActive = false;
    model.Command1Click();
    board->refresh();
    EXPECT_TRUE(done.empty());

    // Notifications on again. The jackpot and bingo claims then make one notification, with the
    // jackpot first.
    control<QCheckBox>("notifications")->click();
    model.Command2Click();
    model.Command1Click();
    board->refresh();
    // The host's name sits between Unicode isolate marks, so a right-to-left name cannot reorder
    // the sentence around it.
    EXPECT_EQ(done, (std::vector<std::string>{"notify 1 JACKPOT sent to \u2068Caller\u2069 / BINGO sent to \u2068Caller\u2069"}));
    EXPECT_EQ(words().back().substr(10), "BINGO sent to \u2068Caller\u2069");
    // Announcements ignore both switches. This holds the one-away and every claim, including those
    // made while both were off.
    EXPECT_EQ(announced, (std::vector<std::string>{"Card 3 is one call away from 1 Line: waiting on O 61",
                                                   "BINGO sent to \u2068Caller\u2069 for card 3", "BINGO sent to \u2068Caller\u2069",
                                                   "JACKPOT sent to \u2068Caller\u2069. BINGO sent to \u2068Caller\u2069"}));

    // The host's verdict is announced, and notified as news while no window of the program is active.
    done.clear();
    announced.clear();
    // With sound off there is no "sound good": only the notification of the verdict is recorded.
    say("Caller:  BINGO for card 3 is good!\r\n");
    board->refresh();
    EXPECT_EQ(done, std::vector<std::string>{"notify 1 BINGO for card 3 is good!"});
    EXPECT_EQ(announced, std::vector<std::string>{"BINGO for card 3 is good!"});

    // A board reopened later takes the switches as they were left.
    auto again = makeBoard();
    EXPECT_FALSE(again->findChild<QCheckBox*>("sound")->isChecked());
    EXPECT_TRUE(again->findChild<QCheckBox*>("notifications")->isChecked());
}

// Host lines and a host name made of markup must appear as typed characters.
TEST_F(GameBoardTest, TheHostsWordsAndNameShowAsTypedNeverAsMarkup)
{
    openBoard();
    // The host's name itself is markup, and it appears inside "BINGO sent to".
    const std::string host = "<a href=\"file:///etc/\">Caller</a>";
    model.status().setHostName(host);
    say(line(host, "*** Starting New Game ***") + line(host, "<img src=\"/dev/zero\">") + line(host, "Caller<i></i>"));
    model.Command1Click();
    board->refresh();

    const std::vector<std::string> shown = words();
    // Four entries: the start line, the two markup lines, and the claim Command1Click sent.
    ASSERT_EQ(shown.size(), 4U) << ::testing::PrintToString(shown);
    EXPECT_EQ(shown[1].substr(10), "<img src=\"/dev/zero\">");
    EXPECT_EQ(shown[2].substr(10), "Caller<i></i>");
    EXPECT_EQ(shown[3].substr(10), "BINGO sent to \u2068" + host + "\u2069");
    // A list item is always drawn as text; every label, whatever it shows now or later, must be too.
    for (QLabel* l : board->findChildren<QLabel*>())
        EXPECT_EQ(l->textFormat(), Qt::PlainText) << l->objectName().toStdString() << ": " << l->text().toStdString();
}

// A preferences path that cannot be written: the board must say so once and keep the choices in
// memory.
TEST_F(GameBoardTest, PreferencesThatCannotBeSavedAreSaidOnTheBoardAndKeptMeanwhile)
{
    openBoard();
    EXPECT_EQ(says("preferencesNotKept"), "<hidden>");

    // Its folder is a file: no write can succeed, whoever runs the card.
    test::putFile(folder.filePath("notAFolder"), "");
    BoardPreferences unsaved(folder.filePath("notAFolder/board.conf"));
    // Built with no actions set, over the unsaved preferences.
    board = std::make_unique<GameBoard>(presenter, unsaved, GameBoardActions{});
    board->setOpen(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(board.get()));
    // Both clicks fail to save, yet the note must appear only once.
    control<QCheckBox>("sound")->click();
    control<QCheckBox>("notifications")->click();

    const std::string line = says("preferencesNotKept");
    // The note names the path that could not be written.
    EXPECT_NE(line.find(folder.filePath("notAFolder/board.conf").toStdString()), std::string::npos) << line;
    EXPECT_EQ(control("preferencesNotKept")->textFormat(), Qt::PlainText);
    EXPECT_EQ(board->findChildren<QLabel*>("preferencesNotKept").size(), 1) << "said once, however often it fails";
    // The clicked values hold in memory though they were never saved.
    EXPECT_FALSE(unsaved.sound());
    EXPECT_FALSE(unsaved.notifications());
    board.reset(); // before the preferences it holds
}

// Reading both grids and the standings as an assistive tool sees them.
TEST_F(GameBoardTest, AssistiveToolsReadTheGridsAsTablesOfNamedCells)
{
    openBoard();
    model.cardRegistered(2);
    model.status().setSelectorText(Selector::BingoGames, "1 Line");
    // Row 5 of card 2 holds B 5, I 20 and N 35, so G 50 and O 65 remain: 2 to go.
    mark(2, "...../...../..*../...../xxx..");
    // Two calls arrive through chat only. The name reports that count, with G 60 last.
    say("Caller:  *** Starting New Game ***\r\nCaller:  B - 5 \r\nCaller:  G - 60 \r\n");
    board->refresh();

    QAccessibleInterface* numbers = QAccessible::queryAccessibleInterface(board->numberBoard());
    ASSERT_NE(numbers, nullptr);
    EXPECT_EQ(numbers->role(), QAccessible::Table);
    EXPECT_EQ(numbers->text(QAccessible::Name), QStringLiteral("Numbers called: 2, last G 60"));
    QAccessibleTableInterface* table = numbers->tableInterface();
    ASSERT_NE(table, nullptr);
    // Five rows, B to O, of 15 numbers each.
    EXPECT_EQ(table->rowCount(), 5);
    EXPECT_EQ(table->columnCount(), 15);
    EXPECT_EQ(table->rowDescription(3), QStringLiteral("G"));
    const struct {
        int n;
        const char* name;
    } calls[] = {{5, "B 5, called"}, {60, "G 60, called, last call"}, {6, "B 6, not called"}, {75, "O 75, not called"}};
    for (const auto& c : calls) {
        // Number n sits in row (n - 1) / 15 and column (n - 1) % 15. For example, 60 is in row 3
        // (G), column 14.
        QAccessibleInterface* cell = table->cellAt((c.n - 1) / 15, (c.n - 1) % 15);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->role(), QAccessible::Cell);
        EXPECT_EQ(cell->text(QAccessible::Name), QString::fromLatin1(c.name));
        EXPECT_EQ(cell->tableCellInterface()->rowIndex(), (c.n - 1) / 15);
        // Children run in number order, so n is child n - 1.
        EXPECT_EQ(numbers->indexOfChild(cell), c.n - 1);
        EXPECT_EQ(cell->parent(), numbers);
    }

    QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(board->picture(Selector::BingoGames));
    ASSERT_NE(picture, nullptr);
    // The marked row 5 is shown as arrangement 5 of 12.
    EXPECT_EQ(picture->text(QAccessible::Name), QStringLiteral("Bingo: 1 Line. arrangement 5 of 12. Card 2: 2 to go"));
    ASSERT_EQ(picture->childCount(), kCellCount);
    // Row 5, column B is B 5, marked by hand above.
    EXPECT_EQ(picture->tableInterface()->cellAt(4, 0)->text(QAccessible::Name),
              QStringLiteral("1 Line: row 5, B 5, marked"));
    // Child 24 is cell 25, which holds O 65: 61 + 4.
    EXPECT_EQ(picture->child(24)->text(QAccessible::Name), QStringLiteral("1 Line: row 5, O 65, to mark"));
    EXPECT_EQ(picture->tableInterface()->columnDescription(2), QStringLiteral("N"));

    // The standings: a row for each registered card, said whole.
    QAccessibleInterface* standings = QAccessible::queryAccessibleInterface(control<QWidget>("standings"));
    ASSERT_NE(standings, nullptr);
    EXPECT_EQ(standings->role(), QAccessible::Table);
    EXPECT_EQ(standings->text(QAccessible::Name), QStringLiteral("Cards, closest first"));
    // One row, since only card 2 is registered. No jackpot game is picked, hence "jackpot no
    // game".
    ASSERT_EQ(standings->tableInterface()->rowCount(), 1);
    ASSERT_EQ(standings->childCount(), 1);
    EXPECT_EQ(standings->tableInterface()->cellAt(0, 0)->text(QAccessible::Name),
              QStringLiteral("Card 2: bingo 2 to go; jackpot no game"));
}

// What the keyboard's focus is on, as a screen reader is told: a table's
// cursor cell, else the control itself.
std::string focusedName(QWidget* w)
{
    // A table reports its cursor cell as the focus child.
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    if (QAccessibleInterface* cell = i->focusChild())
        return cell->text(QAccessible::Name).toStdString();
    return i->text(QAccessible::Name).toStdString();
}

// Tab reads the board part by part in the order a player needs it, each
// part said whole where Tab reaches it, whichever parts the game shows.
TEST_F(GameBoardTest, TabReadsTheBoardInOrderEachPartSaidWhole)
{
    // The window must be active for key clicks to move the focus.
    openBoard();
    board->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(board.get()));
    model.cardRegistered(1);
    model.status().setSelectorText(Selector::BingoGames, "1 Line");
    // The full Tab order. Each row below expects only the names now visible, in this order.
    const std::vector<std::string> order{
        "notice",       "advice",         "verdict",     "nextGame",      "standings",
        "numbers",      "bingoPicture",   "bingoPrevious", "bingoNext",   "jackpotPicture",
        "jackpotPrevious", "jackpotNext", "words",       "sound",         "notifications",
        "startGames",   "callsSpoken"};
    struct Row {
        const char* name;
        std::string said;
        bool claim; // the player claims before the host speaks
        std::vector<std::string> heard; // what a few stops say, by name
    };
    const Row rows[] = {
        {"a call, a claim and the host's verdict",
         line("Caller", "*** Starting New Game ***") + call(1), true,
         {"standings:Card 1: bingo 3 to go; jackpot no game", "numbers:B 1, called, last call",
          "words:20:14:03  BINGO sent to \u2068Caller\u2069"}},
        {"the host's verdict", line("Caller", "BINGO for card 1 is good!"), false,
         {"verdict:The host: BINGO for card 1 is good!"}},
        {"a new game over the old marks",
         line("Caller", "*** Starting New Game ***") + line("Caller", "This game is 1 Line"), false,
         {"nextGame:Next Game (F2)", "numbers:B 1, not called"}},
    };
    // The rows run in turn on one game, each adding to the chat from before.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        say(row.said);
        // Every row marks B 1 again on the registered card, as automark would after each read.
        model.setCalled(1);
        model.MarkCalledNumbers();
        if (row.claim)
            model.Command1Click();
        board->refresh();

        // Hidden parts drop out of the order expected.
        std::vector<std::string> expected;
        for (const std::string& name : order)
            if (control<QWidget>(name.c_str())->isVisibleTo(board.get()))
                expected.push_back(name);
        control<QWidget>("notice")->setFocus(Qt::TabFocusReason);
        std::vector<std::string> reached;
        std::set<std::string> heard;
        // The cap of order.size() + 2 stops a Tab loop that never returns to notice.
        for (QWidget* w = board->focusWidget(); w && reached.size() < order.size() + 2;) {
            reached.push_back(w->objectName().toStdString());
            heard.insert(w->objectName().toStdString() + ":" + focusedName(w));
            QTest::keyClick(w, Qt::Key_Tab);
            w = board->focusWidget();
            // Returning to notice means the focus has gone round once.
            if (w && w->objectName() == QLatin1String("notice"))
                break;
        }
        EXPECT_EQ(reached, expected);
        for (const std::string& h : row.heard)
            EXPECT_TRUE(heard.contains(h)) << h << " among " << testing::PrintToString(heard);
        // The notice must be heard as exactly what it shows.
        EXPECT_TRUE(heard.contains("notice:" + says("notice")));
    }
}

// A call while the player reads the board changes what it touches and
// remakes nothing: the host's earlier lines stay the same lines, the
// standings the same cells, and the cursor keeps to the card it was on.
TEST_F(GameBoardTest, ACallWhileTheBoardIsReadRemakesNothing)
{
    openBoard();
    board->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(board.get()));
    model.cardRegistered(1);
    model.cardRegistered(2);
    model.status().setSelectorText(Selector::BingoGames, "1 Line");
    // Card 2 marks B 1, I 16 and N 31, so it needs 2. Card 1 has no marks and needs 4 through the
    // centre, so card 2 stands first.
    mark(2, "xxx../...../..*../...../.....");
    // O 70 is on no card, so no standing changes.
    say(line("Caller", "*** Starting New Game ***") + call(70));
    board->refresh();
    auto* standings = control<QWidget>("standings");
    standings->setFocus(Qt::TabFocusReason);
    // Down moves the cursor from card 2, in the first row, to card 1 in the second.
    QTest::keyClick(standings, Qt::Key_Down);
    EXPECT_EQ(focusedName(standings), "Card 1: bingo 4 to go; jackpot no game");
    // Home and End go to the first and last card, as in any list.
    QTest::keyClick(standings, Qt::Key_Home);
    EXPECT_EQ(focusedName(standings), "Card 2: bingo 2 to go; jackpot no game");
    QTest::keyClick(standings, Qt::Key_End);
    EXPECT_EQ(focusedName(standings), "Card 1: bingo 4 to go; jackpot no game");
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(standings);
    // Kept to prove that the same cell objects are still there after the call.
    const std::vector<QAccessibleInterface*> cells{table->child(0), table->child(1)};
    auto* list = control<QListWidget>("words");
    // Each line shown is tagged, so that a line made afresh is told from it even at the same address.
    const int lines = list->count();
    ASSERT_GE(lines, 2);
    // Tagged with a role beyond Qt's own, which the board does not set.
    for (int i = 0; i < lines; ++i)
        list->item(i)->setData(Qt::UserRole + 1, i + 1);

    // Card 1 goes ahead of card 2.
    mark(1, "xxxx./...../..*../...../.....");
    say(call(4));
    board->refresh();
    // The cursor follows card 1, which is now first, instead of staying on the row it was in.
    EXPECT_EQ(focusedName(standings), "Card 1: bingo 1 to go, waiting on O 61; jackpot no game");
    // The same two cell objects, only their text updated.
    EXPECT_EQ((std::vector<QAccessibleInterface*>{table->child(0), table->child(1)}), cells);
    // Just one line is added: the new call.
    ASSERT_EQ(list->count(), lines + 1);
    for (int i = 0; i < lines; ++i)
        EXPECT_EQ(list->item(i)->data(Qt::UserRole + 1).toInt(), i + 1) << "line " << i << " made afresh";
}

TEST_F(GameBoardTest, ClosedItSaysNothingAndItsPlaceIsRemembered)
{
    openBoard();
    // A point well inside the screen's free area, so the window system does not move it.
    const QPoint onTheScreen = QGuiApplication::primaryScreen()->availableGeometry().topLeft() + QPoint(120, 140);
    // Grown by 20 by 10 from its own size, so a restored size that matches cannot be the default.
    board->setGeometry(QRect(onTheScreen, QSize(board->width() + 20, board->height() + 10)));
    const QRect where = board->geometry();
    // Closing records "closed" and stores the board as not open.
    board->close();
    EXPECT_FALSE(board->isVisible());
    EXPECT_FALSE(preferences.open());
    EXPECT_EQ(done, (std::vector<std::string>{"opened", "closed"}));

    // Closed, the board sounds nothing; a screen reader still hears it.
    done.clear();
    model.Command1Click();
    board->refresh();
    EXPECT_TRUE(done.empty());
    // The claim is still announced while the board is closed.
    EXPECT_EQ(announced, std::vector<std::string>{"BINGO sent to \u2068Caller\u2069"});

    // Stored as open before the board is destroyed, so the next board restores open.
    board->setOpen(true);
    board.reset();
    EXPECT_TRUE(preferences.open());
    board = makeBoard();
    // The next board opens again where the last one stood.
    board->restore();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(board.get()));
    EXPECT_EQ(board->geometry(), where);
    EXPECT_EQ(done.back(), "opened");
}

TEST_F(GameBoardTest, TheVerdictStandsOutInItsOwnColoursAndIsHeardEvenWhileClosed)
{
    openBoard();
    // Each row below is a host line in reply to a new claim.
    model.status().setHostName("Caller");
    say(line("Caller", "*** Starting New Game ***"));
    board->refresh();
    EXPECT_EQ(says("verdict"), "<hidden>");

    struct Row {
        const char* said;
        const char* shown;
        const char* heard;
        QColor text; // invalid: the theme's own
        QColor back;
    };
    const Row rows[] = {
        {"BINGO for card 1 is good!", "The host: BINGO for card 1 is good!", "sound good", QColor(0x1B, 0x5E, 0x20),
         QColor(0xC8, 0xE6, 0xC9)},
        {"Sorry, no BINGO", "The host: Sorry, no BINGO", "sound not good", QColor(0xB7, 0x1C, 0x1C),
         QColor(0xFF, 0xCD, 0xD2)},
        {"let me check that card", "The host: let me check that card", "sound unclear", QColor(), QColor()},
    };
    for (const Row& row : rows) {
        // A fresh claim before each verdict.
        model.Command1Click();
        board->refresh();
        // Cleared after the claim, so the verdict's sound comes first in done.
        done.clear();
        say(line("Caller", row.said));
        board->refresh();
        EXPECT_EQ(says("verdict"), row.shown);
        // The verdict's sound is the first action it causes.
        EXPECT_EQ(done.front(), row.heard);
        auto* verdict = control("verdict");
        const QPalette theme = board->palette();
        // Text and ground are set together, so the line reads in a dark theme as in a light one.
        EXPECT_EQ(verdict->palette().color(QPalette::WindowText),
                  row.text.isValid() ? row.text : theme.color(QPalette::WindowText)) << row.said;
        // The ground is read off the screen, through the label's painting, not from its palette.
        EXPECT_EQ(seen(verdict, verdict->rect()), row.back.isValid() ? row.back : theme.color(QPalette::Window))
            << row.said;
    }

    // Closed, the board still makes the verdict heard, and only that.
    board->close();
    model.Command1Click();
    board->refresh();
    done.clear();
    say(line("Caller", "BINGO for card 2 is good!"));
    board->refresh();
    EXPECT_EQ(done, std::vector<std::string>{"sound good"});
}

// The board's choice of spoken calls, made on the board and kept: every
// call, only those that mark a card (until chosen), or none. A call is only
// spoken: the board neither beeps nor notifies for it.
TEST_F(GameBoardTest, TheCallsSpokenAreChosenOnTheBoardAndKept)
{
    // A registered card and a started game, before calls that mark or miss it.
    openBoard();
    model.cardRegistered(1);
    say(line("Caller", "*** Starting New Game ***"));
    board->refresh();
    auto* choice = control<QComboBox>("callsSpoken");
    // Until a choice is made, only calls that mark a card are spoken.
    EXPECT_EQ(choice->currentText(), QStringLiteral("Calls that mark a card"));
    QAccessibleInterface* named = QAccessible::queryAccessibleInterface(choice);
    EXPECT_EQ(named->text(QAccessible::Name), QStringLiteral("Calls spoken by the screen reader:"));
    EXPECT_EQ(named->text(QAccessible::Value), QStringLiteral("Calls that mark a card"));
    // A box that cannot be typed in shows its choice as text, where a screen reader reads its value.
    ASSERT_NE(named->textInterface(), nullptr);
    // The whole text, from 0 to its character count, is the current choice.
    EXPECT_EQ(named->textInterface()->text(0, named->textInterface()->characterCount()),
              QStringLiteral("Calls that mark a card"));
    // The label is tied to the box, which is how the box gets its name.
    ASSERT_EQ(named->relations(QAccessible::Label).size(), 1);
    EXPECT_EQ(named->relations(QAccessible::Label).first().first->text(QAccessible::Name),
              QStringLiteral("Calls spoken by the screen reader:"));

    struct Row {
        const char* choose;
        CallsSpoken kept;
        std::vector<std::string> spoken;
    };
    const Row table[] = {
        {"Every call", CallsSpoken::Every, {"B 1: card 1 marked. O 70: not on your cards"}},
        {"Calls that mark a card", CallsSpoken::Marking, {"B 2: card 1 marked"}},
        {"No call", CallsSpoken::None, {}},
    };
    // Each row calls a new number, 1, 2 and then 3, so no call repeats.
    int next = 1;
    for (const Row& row : table) {
        SCOPED_TRACE(row.choose);
        choice->setFocus();
        const int index = choice->findText(QString::fromLatin1(row.choose));
        ASSERT_GE(index, 0);
        // As the player picks it from the keyboard.
        while (choice->currentIndex() != index)
            QTest::keyClick(choice, choice->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
        // Read from the file anew: the choice is saved when made.
        EXPECT_EQ(BoardPreferences(folder.filePath("board.conf")).callsSpoken(), row.kept);
        announced.clear();
        done.clear();
        const int n = next++;
        // The new n is in column B, which every card holds; 70 is on none.
        say(call(n) + call(70));
        // Only n reaches the cards, so only n marks card 1.
        model.setCalled(n);
        model.MarkCalledNumbers();
        board->refresh();
        // "Every call" joins both calls into one announcement. Marking speaks only n, and None
        // speaks nothing.
        EXPECT_EQ(announced, row.spoken);
        EXPECT_TRUE(done.empty()) << "a call neither beeps nor notifies";
    }
    // A new board over the same file shows the last choice, No call.
    board.reset();
    board = makeBoard();
    EXPECT_EQ(control<QComboBox>("callsSpoken")->currentText(), QStringLiteral("No call"));
}

// However much arrives, the board keeps the size it opened at, and all it
// shows still fits in it: ten cards a call away, a long verdict, the advice
// and Next Game, a game's worth of calls.
TEST_F(GameBoardTest, ItsSizeStaysAsLinesArrive)
{
    // The size at opening is what must hold as the lines arrive.
    openBoard();
    const QSize opened = board->size();
    expectLaidOutWhole();

    // Every card is registered, so standings run to card 10.
    for (int card = 1; card <= kCardCount; ++card)
        model.cardRegistered(card);
    model.status().setSelectorText(Selector::BingoGames, "1 Line");
    model.status().setSelectorText(Selector::JackpotGames, "4 Corners");
    say(line("Caller", "*** Starting New Game ***") + line("Caller", "This game is 1 Line, jackpot 4 Corners"));
    std::string calls;
    // Twelve calls from every column fill the number board.
    for (int n : {1, 2, 3, 4, 61, 65, 17, 33, 48, 72, 19, 50})
        calls += call(n);
    say(calls);
    for (int card = 1; card <= kCardCount; ++card)
        mark(card, "x...x/x..../x.*../x..../....x"); // both games: waiting on B 5
    model.Command1Click();
    board->refresh();
    // A verdict far wider than the board.
    say(line("Caller", "Sorry, no BINGO for " + std::string(300, 'W') + " on any card of yours"));
    board->refresh();
    ASSERT_EQ(says("standing10Bingo"), "1 to go\nwaiting on B 5");
    ASSERT_NE(says("verdict"), "<hidden>");
    EXPECT_EQ(board->size(), opened);
    expectLaidOutWhole();

    say(line("Caller", "*** Starting New Game ***") + line("Caller", "This game is X Game"));
    board->refresh();
    ASSERT_EQ(says("nextGame"), "Next Game (F2)");
    EXPECT_EQ(board->size(), opened);
    expectLaidOutWhole();
    // The words list must still show at least three lines.
    EXPECT_GE(control<QListWidget>("words")->height(), 3 * board->fontMetrics().lineSpacing());
}

// Narrower than its whole form, the board stacks its parts in one column,
// with a narrower grid; every control stays, and wider again it is whole.
TEST_F(GameBoardTest, ACompactBoardKeepsEveryControl)
{
    // Set up before opening, so the board opens already showing a game.
    model.cardRegistered(1);
    model.status().setSelectorText(Selector::BingoGames, "1 Line");
    say(line("Caller", "*** Starting New Game ***") + call(1));
    openBoard();
    const std::set<QString> whole = shownNames();
    const int wholeGrid = board->numberBoard()->width();
    const QSize opened = board->size();
    ASSERT_EQ(board->form(), BoardForm::Full);

    // Half the width forces the compact form.
    board->resize(opened.width() / 2, opened.height());
    QApplication::processEvents();
    EXPECT_EQ(board->form(), BoardForm::Compact);
    // The board keeps the narrower size, not springing back to the width of its whole form.
    EXPECT_LT(board->width(), opened.width() * 2 / 3);
    // The same controls, with the same names, stay visible.
    EXPECT_EQ(shownNames(), whole);
    EXPECT_LT(board->numberBoard()->width(), wholeGrid);
    expectLaidOutWhole();

    // Back at full size, the whole form returns with its grid at the width it had.
    board->resize(opened);
    QApplication::processEvents();
    EXPECT_EQ(board->form(), BoardForm::Full);
    EXPECT_EQ(board->numberBoard()->width(), wholeGrid);
    expectLaidOutWhole();
}

// Off by default. A click is saved at once and read back by the next board.
TEST_F(GameBoardTest, StartingEachGameIsOffUntilChosenAndRemembered)
{
    openBoard();
    auto* startGames = control<QCheckBox>("startGames");
    EXPECT_EQ(startGames->text(), QStringLiteral("Start each new game for me"));
    EXPECT_FALSE(startGames->isChecked());
    startGames->click();
    // Read from the file anew: the click alone saved it.
    EXPECT_TRUE(BoardPreferences(folder.filePath("board.conf")).startGames());
    board.reset();
    board = makeBoard();
    // A new board over the same file starts with the box ticked.
    EXPECT_TRUE(control<QCheckBox>("startGames")->isChecked());
}

} // namespace
} // namespace bingo
