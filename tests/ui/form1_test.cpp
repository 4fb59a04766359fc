/*
 * Drives the main card window, Form1, through Qt's test driver and checks what a player would see,
 * press and hear. The fixture wires a CardModel to a fake library, fake dialogs, a fixed clock and
 * hand-driven timers, then builds the form with a table of actions that only log their names. Each
 * test acts in one of two ways: it changes the model and checks the widgets, or it works the
 * widgets and checks the model, the action log, the fake dialogs or the accessibility interfaces.
 * WindowHeight and SelectorEdit run the fixture over tables of cases, and Form1Heard needs a live
 * bridge to assistive tools.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QClipboard>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QStyle>
#include <QTest>

#include <algorithm>
#include <functional>
#include <set>
#include <tuple>
#include <string>
#include <vector>

#include "model/cardmodel.h"
#include "model/gametexts.h"
#include "model/spokentexts.h"
#include "support/wiredcard.h"
#include "support/fakes.h"
#include "support/manuallinktimers.h"
#include "ui/card/cardwidget.h"
#include "ui/controls/focusring.h"
#include "ui/card/form1.h"
#include "heardevents.h"
#include "uitest.h"
#include "support/cardmodellayout.h"

namespace bingo {
namespace {

using test::waitFor;

// The three cell backs the tests look for: grey for an unmarked cell, red for a marked cell and
// for the free centre, blue for every cell of a completed line.
const QColor kGrey(0x80, 0x80, 0x80);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kBlue(0x00, 0x00, 0xFF);

// Gathers what a widget it filters paints, to tell what a change repainted.
struct PaintWatcher : QObject {
    // A reference to the caller's region, so the caller reads the union of painted areas directly;
    // the region must outlive the filter.
    QRegion& region;
    explicit PaintWatcher(QRegion& r) : region(r) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Only paint events add to the region, and each one's region is added, so a repaint in
        // several pieces still ends up covering the whole cell.
        if (e->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(e)->region();
        // Returning false lets the paint go on to the widget, so watching never changes what is
        // drawn.
        return false;
    }
};

// Members are built in declaration order. The model, dialogs, actions and timers are therefore all
// ready before form's initializer reads them, and actionLog already exists if an action fires
// while the form is being built.
class Form1Test : public ::testing::Test {
protected:
    test::FakeLibrary library;
    test::FakeDialogs dialogs;
    test::FixedClock clock;
    test::WiredCard wired{library, clock};
    // Binds to the model inside wired, so wired has to be declared above this line.
    CardModel& model = wired.model;
    std::vector<std::string> actionLog; // which actions ran, in order
    // The form makes its timers through this factory, and that lets a test see which waits are
    // running and fire them with expire().
    test::ManualLinkTimers timers;      // the wait of a click's claims runs out when a test says so
    Form1 form{model, dialogs, recordingActions(), nullptr, timers.factory()};

    // The selectors are filled and every card is dealt only after the form is built, so each test
    // starts with full game lists, numbers on all cards and fresh tallies.
    Form1Test()
    {
        model.ResetCardTallies();
        form.fillSelectors();
        cardsOf(model).dealAll();
    }

    // Builds the action table the form calls. Each entry appends its name to actionLog, so a test
    // can compare the whole ordered list of what ran.
    Form1Actions recordingActions()
    {
        // Returns a closure that logs name; the closure stores the literal's pointer, which stays
        // valid for the whole program.
        auto log = [this](const char* name) { return [this, name] { actionLog.emplace_back(name); }; };
        Form1Actions a;
        // As the program does it: the model's switch flips.
        a.switchAutomark = [this] {
            actionLog.emplace_back("switchAutomark");
            model.status().setAutomarkOn(!model.status().automarkOn());
        };
        // Records the card number too, so the registration tests can tell which card's label
        // asked.
        a.registerCard = [this](int card) { actionLog.push_back("registerCard " + std::to_string(card)); };
        a.sendCard1 = log("sendCard1");
        a.sendCard2 = log("sendCard2");
        a.speakTest = log("speakTest");
        a.espTest = log("espTest");
        a.showChatText = log("showChatText");
        a.markCards1And2 = log("markCards1And2");
        a.loadCardset = log("loadCardset");
        a.saveCardset = log("saveCardset");
        a.openSetup = log("openSetup");
        a.recoverCards = log("recoverCards");
        a.nextGame = log("nextGame");
        a.goToGameBoard = log("goToGameBoard");
        // Records the chosen percentage, so a test can tell the 100, 150 and 200 items apart.
        a.chooseCardSize = [this](int percent) { actionLog.push_back("chooseCardSize " + std::to_string(percent)); };
        a.unregisterOnClose = log("unregisterOnClose");
        a.exitNow = log("exitNow");
        return a;
    }

    // Finds a child of the form by object name. A miss is logged as a failure but still returns
    // null, so callers that dereference the result put an ASSERT_NE in front of it.
    template <typename T = QWidget> T* control(const QString& name)
    {
        T* found = form.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    // One cell of a card as the player meets it: a place on the card's widget.
    struct Cell {
        // The card's widget plus a 1-based cell index (1 to 25, row by row); every query goes
        // through the widget.
        CardWidget* card;
        int index;
        // Centre of the cell's rectangle in the card widget's coordinates, which is where the
        // mouse helpers click.
        QPoint centre() const { return card->cellRect(index).center(); }
        QString text() const { return card->text(index); }
        QColor backColour() const { return card->backColour(index); }
        QColor textColour() const { return card->textColour(index); }
        Qt::Alignment alignment() const { return card->alignment(index); }
        // What the player sees of it, border included.
        QImage shown() const { return card->grab(card->cellRect(index)).toImage(); }
    };
    Cell cell(int card, int index) { return {form.cardWidget(card), index}; }

    // What the player sees of a cell's back: a pixel inside the border, away from the text.
    static QColor shownBack(const Cell& c) { return c.shown().pixelColor(2, 2); }

    // A plain press and release at the cell's centre, with no modifiers.
    static void click(const Cell& c) { QTest::mouseClick(c.card, Qt::LeftButton, {}, c.centre()); }

    static void doubleClick(const Cell& c)
    {
        // A player's double click: a click, then the second press and its release.
        click(c);
        // After the double-click event the release is sent explicitly, so the card sees a finished
        // gesture and no button is left down.
        QTest::mouseDClick(c.card, Qt::LeftButton, {}, c.centre());
        QTest::mouseRelease(c.card, Qt::LeftButton, {}, c.centre());
    }

    // Keyboard and focus tests need a shown and active window. Because the ASSERT sits in a void
    // helper, a failure ends only this helper, not the calling test.
    void showAndActivate()
    {
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    // Reads cells 1 to kCellCount from the model rather than the widget, so comparing before and
    // after shows whether numbers were dealt, whatever the window shows.
    std::vector<std::string> numbersOf(int card) const
    {
        std::vector<std::string> v;
        for (int i = 1; i <= kCellCount; ++i)
            v.push_back(model.cards().number(card, i));
        return v;
    }

    // The first matching widget type supplies the text. Any other widget gives an empty string, so
    // a caption check on such a widget compares against "".
    static QString captionOf(QWidget* w)
    {
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            return b->text();
        if (auto* l = qobject_cast<QLabel*>(w))
            return l->text();
        if (auto* c = qobject_cast<QComboBox*>(w))
            return c->currentText();
        if (auto* e = qobject_cast<QLineEdit*>(w))
            return e->text();
        return {};
    }
};

// --- layout ---

struct Placement {
    const char* name;
    // A null caption skips the caption check but still checks place and size; it is used for the
    // line and the card widgets.
    const char* caption; // nullptr: not checked
    int x, y, width, height;
};

// Positions are in the client area, under the menu bar. The card widgets Label1 to Label15 are
// 81x97: a 17-pixel letter row, then five 17-pixel cells at a 16-pixel pitch (16*5+1 = 81 wide,
// 16+81 = 97 high).
TEST_F(Form1Test, EveryControlHasItsCaptionAndPlace)
{
    const Placement table[] = {
        {"Command1", "BINGO", 0, 0, 17, 137},
        {"Command2", "JACKPOT", 200, 0, 17, 137},
        {"Label2", "Bingo Game:", 224, 0, 81, 17},
        {"bingogames", "{Select Game}", 224, 16, 121, 21},
        {"Label3", "Jackpot Game:", 224, 40, 121, 17},
        {"jackpotgames", "{Select Game}", 224, 56, 121, 21},
        {"Command3", "Activate Automark", 224, 80, 121, 25},
        {"Line1", nullptr, 216, 112, 136, 1},
        {"Label4", "Host:", 216, 120, 25, 25},
        {"hostnametextbox", "", 248, 120, 97, 18},
        {"Command12", "Show More >>>", 64, 120, 89, 17},
        {"Command14", "Show More >>>", 64, 272, 89, 17},
        // a card: its letter row over its cells
        {"Label1", nullptr, 24, 0, 81, 97},
        {"Label5", nullptr, 112, 0, 81, 97},
        {"Label8", nullptr, 0, 152, 81, 97},
        {"Label11", nullptr, 264, 152, 81, 97},
        {"Label12", nullptr, 0, 304, 81, 97},
        {"Label15", nullptr, 264, 304, 81, 97},
        {"card1reg", "Register Card", 24, 96, 81, 17},
        {"card2reg", "Register Card", 112, 96, 81, 17},
        {"card3reg", "Register Card", 0, 248, 81, 17},
        {"card6reg", "Register Card", 264, 248, 81, 17},
        {"card7reg", "Register Card", 0, 400, 81, 17},
        {"card10reg", "Register Card", 264, 400, 81, 17},
    };
    for (const Placement& p : table) {
        SCOPED_TRACE(p.name);
        QWidget* w = control(QString::fromLatin1(p.name));
        ASSERT_NE(w, nullptr);
        // Every control hangs directly off the client widget, so its geometry can be compared in
        // client coordinates with no mapping.
        EXPECT_EQ(w->parentWidget(), form.client());
        EXPECT_EQ(w->geometry(), QRect(p.x, p.y, p.width, p.height));
        if (p.caption) {
            EXPECT_EQ(captionOf(w), QString::fromLatin1(p.caption));
        }
        // isHidden, not isVisible: the window is never shown here, so only an explicit hide
        // counts.
        EXPECT_FALSE(w->isHidden());
    }
    // 139 is the client height with only the first row of cards in view, the same value as the
    // Opening case of WindowHeight.
    EXPECT_EQ(form.client()->size(), QSize(346, 139));
    EXPECT_EQ(form.menuBar()->geometry().top(), 0);
    // The client starts right under the menu bar, so the card tables' y values add nothing for the
    // bar.
    EXPECT_EQ(form.client()->y(), form.menuBar()->height());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Bingo Qiv - 1.0.0.1 | /\\/\\/\\/\\/\\ |"));
}

// Worked example: cell 13 of card 1 is row 3, column 3, so x = 24 + 2*16 = 56 and y = 0 + 16
// (letter row) + 2*16 = 48. Card 10 sits at (264,304), so its cell 13 is at (296,352).
TEST_F(Form1Test, CellsAndLettersSitAtTheirPitch)
{
    // Cells 17 pixels wide at a 16-pixel pitch: neighbours share a border.
    struct Row {
        int card, cell, x, y; // in the client area
    };
    const Row table[] = {
        {1, 1, 24, 16},   {1, 2, 40, 16},   {1, 6, 24, 32},   {1, 13, 56, 48},  {1, 25, 88, 80},
        {2, 1, 112, 16},  {3, 1, 0, 168},   {4, 1, 88, 168},  {5, 1, 176, 168}, {6, 25, 328, 232},
        {7, 1, 0, 320},   {8, 1, 88, 320},  {9, 1, 176, 320}, {10, 13, 296, 352},
    };
    for (const Row& r : table) {
        const Cell c = cell(r.card, r.cell);
        const QRect rect = c.card->cellRect(r.cell);
        // cellRect is in card-widget coordinates, so it is mapped into the client before it is
        // compared with the table.
        EXPECT_EQ(QRect(c.card->mapTo(form.client(), rect.topLeft()), rect.size()), QRect(r.x, r.y, 17, 17))
            << "card " << r.card << " cell " << r.cell;
    }
    // Index 13 is the centre of a 5x5 card; both cards show the same text there.
    EXPECT_EQ(cell(1, 13).text(), QStringLiteral("99"));
    EXPECT_EQ(cell(10, 13).text(), QStringLiteral("99"));
}

// Points are in card 1's widget coordinates. The card is 81x97, its cells start at y=16, and 0
// means no cell.
TEST_F(Form1Test, APointOnACardFindsItsCell)
{
    // A shared border goes to the cell right of it or below it; the letter row holds none.
    struct Row {
        int x, y, cell;
    };
    // (16,16) lies on the border between cells 1 and 2 and goes to 2. (16,32) is the corner shared
    // by cells 1, 2, 6 and 7 and goes to 7. (80,96) is the last pixel and goes to 25. (81,50) and
    // (50,97) lie just outside.
    const Row table[] = {
        {8, 24, 1},  {0, 16, 1},  {15, 31, 1}, {16, 16, 2}, {16, 32, 7}, {80, 16, 5},
        {80, 96, 25}, {0, 15, 0}, {8, 8, 0},   {81, 50, 0}, {50, 97, 0}, {-1, 20, 0},
    };
    const CardWidget* card = form.cardWidget(1);
    for (const Row& r : table)
        EXPECT_EQ(card->cellAt(QPoint(r.x, r.y)), r.cell) << r.x << "," << r.y;
}

// Card 10 is one of the cards whose text colour is white, so the letters are checked on a card
// with different colours from card 1.
TEST_F(Form1Test, EachLetterStandsOverItsColumnAsALabelWouldShowIt)
{
    CardWidget* card = form.cardWidget(10);
    const QImage shown = card->grab().toImage();
    for (int column = 0; column < 5; ++column) {
        const QRect letter = card->letterRect(column);
        // The letter row has the same 16-pixel pitch and 17-pixel width as the cells, so
        // neighbouring letters share a column of pixels.
        EXPECT_EQ(letter, QRect(16 * column, 0, 17, 17));
        // The same letter in a label of the same font, colour and place.
        QLabel label(QString(QLatin1Char("BINGO"[column])));
        label.setFont(card->letterFont());
        QPalette palette;
        // Only the window background is taken from the card; the letters are expected in blue.
        palette.setColor(QPalette::Window, card->palette().color(QPalette::Window));
        palette.setColor(QPalette::WindowText, Qt::blue);
        label.setPalette(palette);
        label.setAlignment(Qt::AlignCenter);
        label.resize(letter.size());
        const QImage expected = label.grab().toImage();
        int differing = 0;
        // Its bottom row is the cells' top border.
        for (int y = 0; y < letter.height() - 1; ++y)
            for (int x = 0; x < letter.width(); ++x)
                differing += shown.pixelColor(letter.left() + x, y) != expected.pixelColor(x, y);
        // Counts differing pixels rather than stopping at the first, so a failure shows how much
        // of the letter is off.
        EXPECT_EQ(differing, 0) << "column " << column;
    }
}

// A fixed window is one whose minimum and maximum sizes are equal. The second check comes after
// Command12 changes the height, to prove the limits move with the window.
TEST_F(Form1Test, TheWindowStaysOnTopAndCannotBeResizedOrMaximised)
{
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    QTest::mouseClick(control<QAbstractButton>("Command12"), Qt::LeftButton);
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    // After Command12, the height is the menu bar plus the two-row client height and nothing else.
    EXPECT_EQ(form.height(), form.menuBar()->height() + Form1::kTwoRowsHeight);
}

TEST_F(Form1Test, FontsAndColoursOfTheCards)
{
    EXPECT_EQ(control("Command1")->font().pointSizeF(), 12.0);
    EXPECT_EQ(control("Command1")->fontInfo().styleHint(), QFont::Serif);
    // 8.25 points is compared with a tolerance, since the size is stored in floating point.
    EXPECT_NEAR(form.cardWidget(4)->numberFont().pointSizeF(), 8.25, 0.01);
    EXPECT_EQ(QFontInfo(form.cardWidget(4)->numberFont()).styleHint(), QFont::Serif);
    EXPECT_TRUE(form.cardWidget(4)->letterFont().bold());
    EXPECT_NEAR(control("bingogames")->font().pointSizeF(), 8.25, 0.01);
    for (const char* red : {"Label2", "Label3", "Label4"})
        EXPECT_EQ(control(red)->palette().color(QPalette::WindowText), kRed) << red;
    // The mask keeps only the horizontal flags, so vertical alignment does not matter here.
    EXPECT_EQ(control<QLabel>("Label4")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(form.client()->palette().color(QPalette::Window), QColor(0x40, 0x00, 0x40));

    // Cards differ in text colour: card 1 and its label use the palette's highlighted text, card 2
    // and card 7's label use white.
    EXPECT_EQ(cell(1, 1).textColour(), form.palette().color(QPalette::HighlightedText));
    EXPECT_EQ(cell(2, 1).textColour(), QColor(Qt::white));
    EXPECT_EQ(control("card1reg")->palette().color(QPalette::WindowText),
              form.palette().color(QPalette::HighlightedText));
    EXPECT_EQ(control("card7reg")->palette().color(QPalette::WindowText), QColor(Qt::white));

    // The free centre is red on red: not one pixel inside its border differs.
    const QImage centre = cell(5, kCentreCell).shown();
    // Starting at 1 and stopping one short of each edge skips the border ring, so every inner
    // pixel must be red.
    for (int y = 1; y < centre.height() - 1; ++y)
        for (int x = 1; x < centre.width() - 1; ++x)
            ASSERT_EQ(centre.pixelColor(x, y), kRed) << x << "," << y;

    // Bottom-row cards are left-aligned, except their centre.
    EXPECT_TRUE(cell(7, 1).alignment() & Qt::AlignLeft);
    // The centre of a bottom-row card keeps the centred alignment the other cards use for every
    // cell.
    EXPECT_TRUE(cell(7, kCentreCell).alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(cell(6, 1).alignment() & Qt::AlignHCenter);
}

// These buttons are neither hidden nor disabled; they sit at x >= 384, past the 346-pixel client,
// so the player never sees them, yet a click sent straight to them still runs its action.
TEST_F(Form1Test, OffWindowButtonsLieBeyondTheRightEdgeAndWork)
{
    struct Row {
        const char* name;
        const char* caption;
        const char* action; // nullptr: none
    };
    const Row table[] = {
        {"Command4", "Register Card", "sendCard1"}, {"Command11", "Command11", "sendCard2"},
        {"Command5", "Speak", "speakTest"},         {"Command6", "ESP", "espTest"},
        {"Command7", "GetText", "showChatText"},       {"Command10", "AutoMark", "markCards1And2"},
        {"Command8", "Command8", nullptr},         {"Command9", "Command9", nullptr},
    };
    for (const Row& r : table) {
        SCOPED_TRACE(r.name);
        auto* b = control<QAbstractButton>(QString::fromLatin1(r.name));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text(), QString::fromLatin1(r.caption));
        // Checks both the fixed 384 and the client's real width, so a wider client would still
        // need the buttons to lie beyond it.
        EXPECT_GE(b->x(), 384);
        EXPECT_GE(b->x(), form.client()->width());
        EXPECT_FALSE(b->isHidden());
        EXPECT_TRUE(b->isEnabled());
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus) << "never seen, never focused";
        actionLog.clear();
        QTest::mouseClick(b, Qt::LeftButton);
        // A null action in the table means the click must log nothing at all.
        EXPECT_EQ(actionLog, r.action ? std::vector<std::string>{r.action} : std::vector<std::string>{});
    }
    // These two, unlike the buttons above, are really hidden, but they keep their captions.
    EXPECT_TRUE(control("Command13")->isHidden());
    EXPECT_EQ(captionOf(control("Command13")), QStringLiteral("Command13"));
    EXPECT_TRUE(control("dapitext")->isHidden());
    EXPECT_EQ(captionOf(control("dapitext")), QStringLiteral("Text2"));
}

// --- menus ---

std::string describe(QMenu* menu)
{
    // Renders a menu as "Title: [item] [item]", with "-" for a separator, so a single string
    // comparison checks both the items and their order.
    std::string s = menu->title().toStdString() + ":";
    for (QAction* a : menu->actions())
        s += " [" + (a->isSeparator() ? std::string("-") : a->text().toStdString()) + "]";
    return s;
}

// Each top-level action of the menu bar carries a menu; describe dereferences it, so an action
// with no menu would crash the test instead of failing it.
TEST_F(Form1Test, MenusHoldExactlyTheirItems)
{
    std::vector<std::string> menus;
    for (QAction* a : form.menuBar()->actions())
        menus.push_back(describe(a->menu()));
    EXPECT_EQ(menus, (std::vector<std::string>{
                         "&File: [Load Cardset] [Save Current Cardset] [-] [E&xit]",
                         "Options: [Setup] [-] [Pelmar Recovery] [-] [Game Board] [-] [Card Size]",
                         "&Card: [Next Game] [Clear Cards Only] [Clear Cards And Regenerate New Numbers] [-] "
                         "[Card 1 Control] "
                         "[Card 2 Control] [Card 3 Control] [Card 4 Control] [Card 5 Control] [Card 6 Control] "
                         "[Card 7 Control] [Card 8 Control] [Card 9 Control] [Card 10 Control]",
                         "&Help: [How to Play] [About]",
                     }));
    // Object names of the Card menu's ten submenus, indexed by card - 1.
    const char* submenus[] = {"onecon", "twocon", "threecon", "fourcon", "fivecon",
                              "sixcon", "sevencon", "eightcon", "ninecon", "tencon"};
    for (int card = 1; card <= kCardCount; ++card) {
        const std::string n = std::to_string(card);
        EXPECT_EQ(describe(control<QMenu>(submenus[card - 1])),
                  "Card " + n + " Control: [Clear And Generate New Numbas - Card " + n + "] [Clear Card " + n +
                      " (Maintain Current Numbers)]");
    }
    EXPECT_EQ(describe(control<QMenu>("cardsize")),
              "Card Size: [100 %] [150 %] [200 %] [-] [Takes effect when Bingo Qiv Card starts again]");
    EXPECT_EQ(control<QAction>("exit")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_X));
    EXPECT_EQ(control<QAction>("gameboard")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));

    // allnew is an action of the window itself and sits in no menu, which is why Ctrl+N still
    // works though no menu lists it.
    auto* allnew = control<QAction>("allnew");
    ASSERT_NE(allnew, nullptr);
    EXPECT_EQ(allnew->text(), QStringLiteral("All &New Cards"));
    EXPECT_EQ(allnew->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_TRUE(form.actions().contains(allnew));
    // Searches every QMenu under the form, submenus included, for the action.
    for (QMenu* menu : form.findChildren<QMenu*>())
        EXPECT_FALSE(menu->actions().contains(allnew)) << menu->title().toStdString();
}

// trigger() runs each item without opening its menu, so only the link between item and action is
// tested.
TEST_F(Form1Test, MenuItemsReachTheirActions)
{
    const std::pair<const char*, const char*> table[] = {
        {"LoadCardset", "loadCardset"}, {"savecurrentcardset", "saveCardset"},   {"exit", "exitNow"},
        {"cands", "openSetup"},             {"PelmarRecovery", "recoverCards"},     {"NextGame", "nextGame"},
    };
    for (const auto& [item, action] : table) {
        actionLog.clear();
        control<QAction>(item)->trigger();
        EXPECT_EQ(actionLog, std::vector<std::string>{action}) << item;
    }
}

// The board owns whether it is open: the card only asks it to come forward
// (the board closes itself, from its own keys), and the menu's mark shows
// what the board last said.
TEST_F(Form1Test, CtrlGGoesToTheBoardAndNeverClosesItAndItsMarkFollowsTheBoard)
{
    // The window must be active so that the Ctrl+G key clicks reach its shortcut.
    showAndActivate();
    auto* item = control<QAction>("gameboard");
    QTest::keyClick(&form, Qt::Key_G, Qt::ControlModifier);
    // Stands in for the board reporting that it opened; it is the only call in this test that
    // checks the item.
    form.setGameBoardOpen(true);
    EXPECT_TRUE(item->isChecked());
    QTest::keyClick(&form, Qt::Key_G, Qt::ControlModifier);
    item->trigger();
    // Two Ctrl+G presses and one trigger: three requests, and none of them closes the board.
    EXPECT_EQ(actionLog, (std::vector<std::string>{"goToGameBoard", "goToGameBoard", "goToGameBoard"}));
    EXPECT_TRUE(item->isChecked()) << "only the board moves the mark";
    form.setGameBoardOpen(false);
    EXPECT_FALSE(item->isChecked());
    item->trigger();
    // A trigger while unchecked leaves the item unchecked: the action does not check itself.
    EXPECT_FALSE(item->isChecked()) << "until the board says it opened";
}

// The size the card starts at next: one checked at a time, the player's choice
// handed on, and the note that it waits for the next start never a choice itself.
TEST_F(Form1Test, CardSizeOffersTheThreeSizesOneChecked)
{
    // Lists the checked size items, separated by spaces: "" means none is checked, and two names
    // mean more than one is.
    const auto checked = [this] {
        std::string s;
        for (const char* size : {"size100", "size150", "size200"})
            if (control<QAction>(size)->isChecked())
                s += std::string(s.empty() ? "" : " ") + size;
        return s;
    };
    form.setCardSize(150);
    EXPECT_EQ(checked(), "size150");
    form.setCardSize(100);
    EXPECT_EQ(checked(), "size100");
    // A trigger goes through the item the player would click, so it both checks size200 and asks
    // for 200.
    control<QAction>("size200")->trigger();
    EXPECT_EQ(checked(), "size200");
    control<QAction>("size200")->trigger();
    EXPECT_EQ(checked(), "size200") << "choosing the size checked already leaves it checked";
    EXPECT_EQ(actionLog, (std::vector<std::string>{"chooseCardSize 200", "chooseCardSize 200"}));
    // The note is a disabled item, so it can never be chosen as a size.
    EXPECT_FALSE(control<QAction>("sizenote")->isEnabled());
}

// Help names the practice world's log only when there is one, as given.
TEST_F(Form1Test, HelpNamesThePracticeWorldsLogWhenThereIsOne)
{
    // Looked up afresh on each call, since the item may not exist until a log path has been given.
    const auto item = [this] { return form.findChild<QAction*>("PracticeLog"); };
    form.setPracticeLog({});
    EXPECT_TRUE(item() == nullptr || !item()->isVisible());
    // The path holds a non-ASCII letter and markup, so the message must carry it byte for byte and
    // never read it as markup.
    const QString path = QStringLiteral("/home/p\u00e9/.local/state/bingoqivcard/practice-world.log <b>x</b>");
    form.setPracticeLog(path);
    ASSERT_NE(item(), nullptr);
    EXPECT_TRUE(item()->isVisible());
    EXPECT_TRUE(control<QMenu>("help")->actions().contains(item()));
    item()->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, "Practice World Log");
    const std::string text = dialogs.messages[0].text;
    // The tail of the message must be the path. Both sides are UTF-8, so the byte length from
    // toUtf8 is the right length for substr.
    EXPECT_EQ(text.substr(text.size() - path.toUtf8().size()), path.toStdString()) << text;
    form.setPracticeLog({});
    EXPECT_FALSE(item()->isVisible());
}

TEST_F(Form1Test, CardMenuClearsAndRegeneratesCards)
{
    // Card 3 has to be registered before a click marks it; cell 1 is then red.
    model.cardRegistered(3);
    click(cell(3, 1));
    const auto before = numbersOf(3);
    ASSERT_EQ(shownBack(cell(3, 1)), kRed);

    // Clearing only marks: the numbers and the registration caption stay.
    control<QAction>("cthree")->trigger(); // clear card 3, keep its numbers
    EXPECT_EQ(shownBack(cell(3, 1)), kGrey);
    EXPECT_EQ(numbersOf(3), before);
    EXPECT_EQ(captionOf(control("card3reg")), QStringLiteral("Card Registered"));

    dialogs.yesNoAnswers = {false};
    // The fake answers No to the first yes/no question it is asked, so nothing changes.
    control<QAction>("three")->trigger(); // new numbers for card 3: the player is asked, and says No
    EXPECT_EQ(numbersOf(3), before);
    EXPECT_EQ(captionOf(control("card3reg")), QStringLiteral("Card Registered"));
    dialogs.yesNoAnswers = {true};
    // Yes deals new numbers and also drops the registration, so the label asks again.
    control<QAction>("three")->trigger(); // and Yes
    EXPECT_NE(numbersOf(3), before);
    EXPECT_EQ(captionOf(control("card3reg")), QStringLiteral("Register Card"));
    ASSERT_EQ(dialogs.questions.size(), 2u);
    EXPECT_EQ(dialogs.questions[0].title, "Bingo Qiv - Registered Card");
    // 21 is the length of "Card 3 is registered:", so only the start of the question is compared.
    EXPECT_EQ(dialogs.questions[0].text.substr(0, 21), "Card 3 is registered:");
    // Registered again, so the next step can show that ClearOnly also clears registrations.
    model.cardRegistered(3);

    const auto card5 = numbersOf(5);
    // Clears every card's marks and registrations but keeps numbers, and puts the title back to
    // its plain form.
    control<QAction>("ClearOnly")->trigger();
    EXPECT_EQ(numbersOf(5), card5);
    EXPECT_EQ(captionOf(control("card3reg")), QStringLiteral("Register Card"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Bingo Qiv - 1.0.0.0 | /\\/\\/\\/\\/\\ |"));

    // Clears every card and deals new numbers, so card 5's numbers change.
    control<QAction>("clrcards")->trigger();
    EXPECT_NE(numbersOf(5), card5);
}

TEST_F(Form1Test, CtrlNDealsNewCardsThoughNoMenuShowsIt)
{
    // Ctrl+N is a shortcut of the window, so the window has to be active for the key to reach it.
    showAndActivate();
    std::vector<std::vector<std::string>> before;
    for (int card = 1; card <= kCardCount; ++card)
        before.push_back(numbersOf(card));
    QTest::keyClick(&form, Qt::Key_N, Qt::ControlModifier);
    for (int card = 1; card <= kCardCount; ++card) {
        EXPECT_NE(numbersOf(card), before[card - 1]) << "card " << card;
        // Each card's widget shows its model's new number, not only the model holding it.
        EXPECT_EQ(cell(card, 1).text(), QString::fromStdString(model.cards().number(card, 1)));
    }
}

// --- cells ---

TEST_F(Form1Test, ClickingACellTogglesItOnlyOnARegisteredCard)
{
    click(cell(2, 7));
    EXPECT_EQ(shownBack(cell(2, 7)), kGrey) << "unregistered cards refuse clicks";

    model.cardRegistered(2);
    click(cell(2, 7));
    EXPECT_EQ(shownBack(cell(2, 7)), kRed);
    // backColour is what the widget reports; shownBack, the line before, is what it paints. The
    // two must agree.
    EXPECT_EQ(cell(2, 7).backColour(), kRed);
    click(cell(2, 7));
    EXPECT_EQ(shownBack(cell(2, 7)), kGrey);

    click(cell(2, kCentreCell));
    EXPECT_EQ(shownBack(cell(2, kCentreCell)), kRed) << "the free centre refuses clicks";

    // A press that leaves the cell before its release is no click.
    QTest::mousePress(cell(2, 8).card, Qt::LeftButton, {}, cell(2, 8).centre());
    // The release lands on cell 9, so neither cell 8 (pressed) nor cell 9 (released on) changes.
    QTest::mouseRelease(cell(2, 8).card, Qt::LeftButton, {}, cell(2, 9).centre());
    EXPECT_EQ(shownBack(cell(2, 8)), kGrey);
    EXPECT_EQ(shownBack(cell(2, 9)), kGrey);
    // A release on the cell's own border, shared with the next, still counts.
    QTest::mousePress(cell(2, 8).card, Qt::LeftButton, {}, cell(2, 8).centre());
    // bottomRight of cell 8 is the corner it shares with cells 9, 13 and 14, which cellAt would
    // give to 14. A release there still counts for cell 8, the cell that was pressed.
    QTest::mouseRelease(cell(2, 8).card, Qt::LeftButton, {}, cell(2, 8).card->cellRect(8).bottomRight());
    EXPECT_EQ(shownBack(cell(2, 8)), kRed);
}

// Row 3 of card 1 is cells 11 to 15 with the free centre, 13, in the middle, so four clicks
// complete it.
TEST_F(Form1Test, ACompletedLineTurnsBlueWithTheCentre)
{
    model.cardRegistered(1);
    for (int i : {11, 12, 14, 15})
        click(cell(1, i));
    for (int i : {11, 12, kCentreCell, 14, 15})
        EXPECT_EQ(shownBack(cell(1, i)), kBlue) << "cell " << i;
    // The centre's text turns blue with its back, so it stays blue on blue, as the red centre was
    // red on red.
    EXPECT_EQ(cell(1, kCentreCell).textColour(), kBlue);
    EXPECT_EQ(shownBack(cell(1, 1)), kGrey);

    click(cell(1, 12)); // a blue cell counts as marked
    EXPECT_EQ(shownBack(cell(1, 12)), kGrey);
    // Once the line is broken, the cells still marked go back to red, the centre included.
    EXPECT_EQ(shownBack(cell(1, 11)), kRed);
    EXPECT_EQ(shownBack(cell(1, kCentreCell)), kRed);
    EXPECT_EQ(cell(1, kCentreCell).textColour(), kRed);
}

// Column B is indices 1, 6, 11, 16 and 21. Numbers are kept as two digits, so the loop looks for
// "01", "02" and so on. Five cells can hold at most five of them, so free is at most 6. For
// example, if 01, 02 and 05 are held, free becomes 3.
TEST_F(Form1Test, DoubleClickTogglesOnceThenAsksForANumber)
{
    model.cardRegistered(4);
    // A single-digit number column B of card 4 does not hold yet.
    std::set<std::string> columnB;
    for (int i = 1; i <= kCellCount; i += 5)
        columnB.insert(model.cards().number(4, i));
    int free = 1;
    while (columnB.count("0" + std::to_string(free)))
        ++free;
    // The fake returns this as the typed number, without the leading zero; the cell is expected to
    // show it with one.
    dialogs.inputAnswers = {std::to_string(free)};

    doubleClick(cell(4, 6));
    EXPECT_EQ(shownBack(cell(4, 6)), kRed) << "toggled once, by the click before the double click";
    EXPECT_EQ(dialogs.inputPrompts,
              std::vector<std::string>{
                  "Please enter the bingo number you would like to represent in this cell|Customize Number"});
    // The box opens beside the cell, which it names.
    const QRect where(cell(4, 6).card->mapToGlobal(cell(4, 6).card->cellRect(6).topLeft()), QSize(17, 17));
    const InputSubject expected{where.left(), where.top(), 17, 17, "For card 4, column B"};
    EXPECT_EQ(dialogs.inputSubjects, std::vector<InputSubject>{expected});
    EXPECT_EQ(cell(4, 6).text(), QString::fromStdString("0" + std::to_string(free)));
    // An accepted number brings no message box.
    EXPECT_TRUE(dialogs.messages.empty());

    doubleClick(cell(4, kCentreCell));
    // The prompt count stays 1: no box opens for the centre.
    EXPECT_EQ(dialogs.inputPrompts.size(), 1u) << "the centre is never customized";
    EXPECT_EQ(shownBack(cell(4, kCentreCell)), kRed);

    // Card 9 is not registered: the box still opens, and the count reaches 2, but the click inside
    // the double click marks nothing.
    doubleClick(cell(9, 2)); // unregistered: still asks, never marks
    EXPECT_EQ(dialogs.inputPrompts.size(), 2u);
    EXPECT_EQ(shownBack(cell(9, 2)), kGrey);
}

// Marks are shown at once, but a claim for a completed line waits one double-click interval, so
// that the start of a double click does not claim.
TEST_F(Form1Test, AClicksClaimWaitsOutTheDoubleClickIntervalAndADoubleClickCancelsIt)
{
    model.cardRegistered(1);
    model.status().setSelectorText(Selector::BingoGames, "1 Line");
    model.status().setHostName("Caller");
    for (int i = 1; i <= 4; ++i)
        click(cell(1, i));
    // After four clicks exactly one wait of that length is running, so clicks on the same card do
    // not pile up waits.
    EXPECT_EQ(timers.running(QApplication::doubleClickInterval()).size(), 1u);

    // The fifth of the row, double-clicked and the box cancelled: no claim, and the cell as before.
    doubleClick(cell(1, 5));
    // inputAnswers is empty, so the box is taken as cancelled.
    EXPECT_EQ(dialogs.inputPrompts.size(), 1u);
    // expire returns how many waits fired; 0 means the double click stopped the wait the first
    // click started.
    EXPECT_EQ(timers.expire(), 0) << "the double click stopped the wait";
    EXPECT_TRUE(library.esps.empty());
    EXPECT_EQ(shownBack(cell(1, 5)), kGrey);
    EXPECT_EQ(shownBack(cell(1, 1)), kRed);

    // A single click completes the row: marked at once, claimed once the interval has passed.
    click(cell(1, 5));
    EXPECT_EQ(shownBack(cell(1, 5)), kBlue);
    EXPECT_TRUE(library.esps.empty());
    // The interval passing is simulated by expire, which fires the one wait and sends the bingo
    // claim to the named host.
    EXPECT_EQ(timers.expire(), 1);
    EXPECT_EQ(library.esps, (std::vector<test::Esp>{{kBingoEsp, "Caller"}}));
}

TEST_F(Form1Test, F2IsNextGame)
{
    showAndActivate();
    // F2 reaches the Next Game item through its shortcut, with no menu opened.
    QTest::keyClick(&form, Qt::Key_F2);
    EXPECT_EQ(actionLog, std::vector<std::string>{"nextGame"});
}

TEST_F(Form1Test, AModelChangeRepaintsTheCellAtOnce)
{
    showAndActivate();
    // Card 2 is not the card that holds the focus, so its paints come only from the model change.
    CardWidget* target = form.cardWidget(2);
    QRegion painted;
    PaintWatcher watcher(painted);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Events already queued, the first paint among them, are handled before the filter is
    // installed.
    QApplication::processEvents(); // the first paint goes before watching starts
    target->installEventFilter(&watcher);

    // The model is changed directly, with no input event, so any repaint must come from the widget
    // watching the model.
    cardsOf(model).setNumber(2, 19, "47");
    cardsOf(model).setMark(2, 19, MarkState::Highlighted);
    // Waits until the painted region covers the whole of cell 19's rectangle, however many paint
    // events that took.
    EXPECT_TRUE(waitFor([&] { return (QRegion(target->cellRect(19)) - painted).isEmpty(); }))
        << "the cell was not repainted";
    // Cell 1 is far from cell 19 (row 1 against row 4), so a repaint that touched it would mean a
    // wider update than the cell.
    EXPECT_FALSE(painted.intersects(target->cellRect(1))) << "more than the cell was repainted";
    EXPECT_EQ(cell(2, 19).text(), QStringLiteral("47"));
    // The Highlighted mark paints the same blue as a completed line.
    EXPECT_EQ(shownBack(cell(2, 19)), kBlue);
    target->removeEventFilter(&watcher);
}

// The cells a card waits on: framed while the card is one call away, in a
// frame of their own, repainted as the frame comes and goes, and named so.
TEST_F(Form1Test, TheCellsACardWaitsOnAreFramedUntilMarkedOrTheGameChanges)
{
    showAndActivate(); // the focus on card 1, and its ring round it: card 2 is watched
    CardWidget* card2 = form.cardWidget(2);
    QRegion painted;
    PaintWatcher watcher(painted);
    card2->installEventFilter(&watcher);
    // True once every pixel of the given cell has been repainted since painted was last cleared.
    const auto repainted = [&](int index) {
        return waitFor([&] { return (QRegion(card2->cellRect(index)) - painted).isEmpty(); });
    };
    // The middle of a cell's left edge, inside its border: where a frame shows.
    const auto edge = [](const Cell& c) { return c.shown().pixelColor(2, 8); };

    model.cardRegistered(2);
    model.status().setSelectorText(Selector::BingoGames, "1 Line");
    for (int i : {1, 2, 3})
        click(cell(2, i));
    QApplication::processEvents();
    painted = QRegion();
    // With three of row 1 marked, two remain and no frame shows: the edge pixel is still the plain
    // back.
    EXPECT_EQ(edge(cell(2, 5)), kGrey) << "two to go: nothing waited on";
    painted = QRegion(); // grabbing a cell paints it too
    // The fourth mark leaves only cell 5 of the row, so cell 5 must be framed and repainted.
    click(cell(2, 4)); // row 1 waits on its fifth cell
    EXPECT_TRUE(repainted(5)) << "the cell waited on was not repainted";

    const QPalette theme = QApplication::palette();
    // The frame is checked under a light and a dark palette, since its colour must keep a contrast
    // of at least 3 in each.
    for (const auto& [name, palette] : {std::pair{"light", QApplication::style()->standardPalette()},
                                        std::pair{"dark", test::darkPalette()}}) {
        SCOPED_TRACE(name);
        QApplication::setPalette(palette);
        const QColor frame = edge(cell(2, 5));
        EXPECT_GE(test::contrast(frame, shownBack(cell(2, 5))), 3.0) << "against the cell";
        EXPECT_GE(test::contrast(frame, Qt::yellow), 3.0) << "against the keyboard cursor";
        EXPECT_EQ(edge(cell(2, 6)), kGrey) << "a cell not waited on";
    }
    // The application palette is restored so that later tests see their usual colours.
    QApplication::setPalette(theme);

    QAccessibleInterface* cells = QAccessible::queryAccessibleInterface(card2);
    ASSERT_NE(cells, nullptr);
    // Child 4 is cell 5, since children start at 0. toInt drops any leading zero of the number.
    EXPECT_EQ(cells->child(4)->text(QAccessible::Name),
              QStringLiteral("Card 2, row 1, O %1, not marked, the one waited on").arg(cell(2, 5).text().toInt()));
    // Cell 6 is not waited on, so its name must not mention waiting.
    EXPECT_FALSE(cells->child(5)->text(QAccessible::Name).contains(QStringLiteral("waited")));

    // Each way the frame goes: marked, another game, the host's next game.
    struct Step {
        const char* name;
        std::function<void()> act;
        bool framed;
    };
    // Each step undoes or redoes the frame. Each one is checked for a repaint of cell 5, for
    // whether its edge differs from its back, and for whether its name ends with the waiting
    // phrase.
    const Step steps[] = {
        {"marked", [&] { click(cell(2, 5)); }, false},
        {"unmarked again", [&] { click(cell(2, 5)); }, true},
        {"another game", [&] { model.status().setSelectorText(Selector::BingoGames, "4 Corners"); }, false},
        {"the game again", [&] { model.status().setSelectorText(Selector::BingoGames, "1 Line"); }, true},
        {"the host's new game", [&] { model.newGameStarted(); }, false},
    };
    // painted is cleared before each step, so each step must cause its own repaint of cell 5.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        painted = QRegion();
        step.act();
        EXPECT_TRUE(repainted(5));
        // No frame means the edge pixel equals the back pixel.
        EXPECT_EQ(edge(cell(2, 5)) == shownBack(cell(2, 5)), !step.framed);
        EXPECT_EQ(cells->child(4)->text(QAccessible::Name).endsWith(QStringLiteral("the one waited on")), step.framed);
    }
    card2->removeEventFilter(&watcher);
}

// --- window heights ---

struct HeightCase {
    const char* name;
    // A start height of 0 keeps the height the window opens with; any other value is set before
    // the clicks.
    int startHeight; // 0: as the window opens
    // Read one character at a time; any character other than '2' clicks Command14.
    const char* clicks; // '2': Command12, '4': Command14
    int height;
    const char* command12;
    const char* command14;
};

class WindowHeight : public Form1Test, public ::testing::WithParamInterface<HeightCase> {};

// Each case starts from the fixture's fresh window, optionally set to a start height, clicks the
// buttons in order, then checks the client height and both captions.
TEST_P(WindowHeight, FollowsTheStateTable)
{
    const HeightCase& c = GetParam();
    if (c.startHeight)
        form.setClientHeight(c.startHeight);
    // The window's extra height (menu bar and frame) is measured before any click, so the last
    // check holds whatever the platform adds.
    const int chrome = form.height() - form.client()->height();
    for (const char* k = c.clicks; *k; ++k)
        QTest::mouseClick(control<QAbstractButton>(*k == '2' ? "Command12" : "Command14"), Qt::LeftButton);
    EXPECT_EQ(form.client()->height(), c.height);
    EXPECT_EQ(form.height(), chrome + c.height);
    EXPECT_EQ(captionOf(control("Command12")), QString::fromLatin1(c.command12));
    EXPECT_EQ(captionOf(control("Command14")), QString::fromLatin1(c.command14));
}

// Heights are 139 for one row, 289 for two and 417 for three. A start height of 200 matches no row
// count. From there, Command12 goes down to one row and Command14 to two.
INSTANTIATE_TEST_SUITE_P(
    Form1, WindowHeight,
    ::testing::Values(HeightCase{"Opening", 0, "", 139, "Show More >>>", "Show More >>>"},
                      HeightCase{"ShowSecondRow", 0, "2", 289, "<< Hide More", "Show More >>>"},
                      HeightCase{"HideSecondRow", 0, "22", 139, "Show More >>", "Show More >>"},
                      HeightCase{"ShowThirdRow", 0, "24", 417, "<< Hide More", "<< Hide More"},
                      HeightCase{"HideThirdRow", 0, "244", 289, "<< Hide More", "Show More >>"},
                      HeightCase{"HideAllFromThree", 0, "242", 139, "Show More >>", "Show More >>"},
                      HeightCase{"NeitherThenCommand12", 200, "2", 139, "Show More >>", "Show More >>"},
                      HeightCase{"NeitherThenCommand14", 200, "4", 289, "Show More >>>", "Show More >>"}),
    [](const ::testing::TestParamInfo<HeightCase>& info) { return std::string(info.param.name); });

// --- selectors, host field, buttons, title ---

QStringList entries(QComboBox* box)
{
    // The list box's texts in order; the edit line's text is not among them.
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

TEST_F(Form1Test, SelectorsListTheGamesInListOrder)
{
    // The expected order puts "+" and "|" entries before the digits and the digits before letters.
    const QStringList bingo = {
        "+ Plus Game", "| -None- |", "1 Horizontal Line", "1 Line", "1 Line Hard Way", "1 Of Each",
        "1 Vertical Line", "2 Horizontal Lines", "2 Lines", "2 Lines Hard Way", "2 Vertical Lines",
        "3 Horizontal Lines", "3 Lines", "3 Lines Hard Way", "3 Vertical Lines", "4 Corners",
        "4 Horizontal Lines", "4 Lines", "4 Lines Hard Way", "4 Vertical Lines", "Bakers Dozen", "Blackout",
        "Bow Tie", "Cross Game", "Cupids Arrow", "Double Dozen", "F Game", "Four + One", "Framed X", "GIN", "GO",
        "Hour Glass", "Inner Square", "L Game", "Lucky Seven", "Outer Square", "Plus 4", "Sandwich Game",
        "Tic Tac Toe", "Twins", "Twisted 7", "Twisted L", "Twisted T", "Window Pane", "X Game"};
    EXPECT_EQ(entries(control<QComboBox>("bingogames")), bingo);
    EXPECT_EQ(entries(control<QComboBox>("jackpotgames")),
              (QStringList{"| -None- |", "Inner Square", "4 Corners"}));
    EXPECT_EQ(captionOf(control("bingogames")), QStringLiteral("{Select Game}"));
    EXPECT_EQ(captionOf(control("jackpotgames")), QStringLiteral("{Select Game}"));

    // Filling the lists again leaves 45 entries, not 90.
    form.fillSelectors(); // a second fill does not double the lists
    EXPECT_EQ(control<QComboBox>("bingogames")->count(), 45);
}

struct EditCase {
    const char* name;
    const char* selector;
    // Typing always starts with the whole text selected. An empty string sends a single Backspace
    // instead, which deletes the selection.
    const char* typed; // replaces the whole text; "" = the text deleted
    const char* shown;
};

class SelectorEdit : public Form1Test, public ::testing::WithParamInterface<EditCase> {};

// Each case edits one selector's line and checks the box, the model's text for that selector, and
// the list size.
TEST_P(SelectorEdit, EmptiedTextsGoBackToSelectGame)
{
    const EditCase& c = GetParam();
    auto* box = control<QComboBox>(c.selector);
    // Any selector name other than "bingogames" counts as the jackpot selector.
    const Selector which = std::string(c.selector) == "bingogames" ? Selector::BingoGames : Selector::JackpotGames;
    box->lineEdit()->selectAll();
    if (*c.typed)
        QTest::keyClicks(box->lineEdit(), QString::fromLatin1(c.typed));
    else
        QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(box->currentText(), QString::fromLatin1(c.shown));
    // The model holds the same text the box shows, so an edit reaches the model at once.
    const std::string& text = which == Selector::BingoGames ? model.status().bingoGamesText() : model.status().jackpotGamesText();
    EXPECT_EQ(text, c.shown);
    EXPECT_EQ(box->count(), which == Selector::BingoGames ? 45 : 3) << "typed text is never added";
}

// For the bingo box, text of only spaces goes back to "{Select Game}"; for the jackpot box only a
// deleted text does, and spaces are kept.
INSTANTIATE_TEST_SUITE_P(
    Form1, SelectorEdit,
    ::testing::Values(EditCase{"BingoSpaces", "bingogames", "   ", "{Select Game}"},
                      EditCase{"BingoDeleted", "bingogames", "", "{Select Game}"},
                      EditCase{"BingoGame", "bingogames", "X Game", "X Game"},
                      EditCase{"BingoAnyText", "bingogames", "x game ", "x game "},
                      EditCase{"JackpotSpaces", "jackpotgames", "   ", "   "},
                      EditCase{"JackpotDeleted", "jackpotgames", "", "{Select Game}"},
                      EditCase{"JackpotGame", "jackpotgames", "4 Corners", "4 Corners"}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

TEST_F(Form1Test, ChoosingAnEntrySelectsItsGame)
{
    // From "{Select Game}", which is not in the list, Down selects the first entry.
    QTest::keyClick(control("bingogames"), Qt::Key_Down);
    EXPECT_EQ(model.status().bingoGamesText(), "+ Plus Game");
    QTest::keyClick(control("jackpotgames"), Qt::Key_Down);
    // Two Downs on the jackpot box reach index 1; the first entry is "| -None- |".
    QTest::keyClick(control("jackpotgames"), Qt::Key_Down);
    EXPECT_EQ(model.status().jackpotGamesText(), "Inner Square");
    EXPECT_EQ(captionOf(control("jackpotgames")), QStringLiteral("Inner Square"));
}

TEST_F(Form1Test, TheWindowShowsWhatTheModelHolds)
{
    model.status().setSelectorText(Selector::JackpotGames, "| -None- |");
    EXPECT_EQ(captionOf(control("jackpotgames")), QStringLiteral("| -None- |"));
    model.status().setSelectorText(Selector::BingoGames, "Blackout");
    EXPECT_EQ(captionOf(control("bingogames")), QStringLiteral("Blackout"));
    // The model holds UTF-8 bytes: C2 A6 and C4 88 are each one character, and the box must show
    // those characters, not the bytes.
    model.status().setHostName("Zo\xC2\xA6l \xC4\x88"); // UTF-8, as names cross the link
    EXPECT_EQ(captionOf(control("hostnametextbox")), QStringLiteral(u"Zo\u00A6l \u0108"));
    model.status().setAutomarkOn(true);
    EXPECT_EQ(captionOf(control("Command3")), QStringLiteral("Stop Automark"));
    // Registration captions are set on the model; the label only shows them.
    cardsOf(model).setRegistration(8, kRecoveredCaption);
    EXPECT_EQ(captionOf(control("card8reg")), QStringLiteral("Card Recovered"));
    // The title also comes in as UTF-8 and is shown decoded.
    model.status().setTitle("Bingo Qiv - 1.0.0.0 | 12 \xC2\xA4 |");
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Bingo Qiv - 1.0.0.0 | 12 \u00A4 |"));
}

TEST_F(Form1Test, AHostsNameShowsAsTypedAndNoLabelReadsMarkup)
{
    // Each name holds markup; the field must show every character as typed.
    for (const char* name : {"<img src=\"/dev/zero\">", "<a href=\"file:///etc/\">Caller</a>", "Caller<i></i>"}) {
        model.status().setHostName(name);
        EXPECT_EQ(captionOf(control("hostnametextbox")), QString::fromUtf8(name));
    }
    // Covers every label under the form: none of them may read its text as rich text.
    for (QLabel* l : form.findChildren<QLabel*>())
        EXPECT_EQ(l->textFormat(), Qt::PlainText) << l->objectName().toStdString();
}

TEST_F(Form1Test, TypingInTheHostFieldNamesTheHost)
{
    QTest::keyClicks(control("hostnametextbox"), QStringLiteral(u"Caller\u00A4"));
    // Key_unknown with text delivers one character that has no key code of its own, as input from
    // a compose key or input method would.
    QTest::sendKeyEvent(QTest::Click, control("hostnametextbox"), Qt::Key_unknown, QStringLiteral(u"\u0108"),
                        Qt::NoModifier);
    // The model holds the field's text as UTF-8 bytes.
    EXPECT_EQ(model.status().hostName(), "Caller\xC2\xA4\xC4\x88");
}

TEST_F(Form1Test, CallButtonsSendToTheHostAndShowTheCall)
{
    model.status().setHostName("Caller");
    // With a host named, Command1 sends the bingo claim and shows it in the title.
    QTest::mouseClick(control("Command1"), Qt::LeftButton);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Bingo Qiv - 1.0.0.0 | BINGO CALLED |"));
    QTest::mouseClick(control("Command2"), Qt::LeftButton);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Bingo Qiv - 1.0.0.0 | JACKPOT CALLED |"));
    // Both claims went to the one host, in the order the buttons were pressed.
    EXPECT_EQ(library.esps, (std::vector<test::Esp>{{" *** BINGO *** ", "Caller"}, {" *** JACKPOT *** ", "Caller"}}));

    QTest::mouseClick(control("Command3"), Qt::LeftButton);
    // Command3 only asks for the switch; the recording action is what flips the model.
    EXPECT_EQ(actionLog, std::vector<std::string>{"switchAutomark"});
}

// The fixture names no host, so both claim buttons meet the empty host name.
TEST_F(Form1Test, AClaimButtonWithNoHostNamedSendsNothingAndSaysHowToNameOne)
{
    const QString title = form.windowTitle();
    for (const char* button : {"Command1", "Command2"}) {
        // Cleared each time round, so each button must bring exactly one message.
        dialogs.messages.clear();
        QTest::mouseClick(control(button), Qt::LeftButton);
        EXPECT_TRUE(library.esps.empty()) << button;
        EXPECT_EQ(form.windowTitle(), title) << button;
        ASSERT_EQ(dialogs.messages.size(), 1U) << button;
        EXPECT_EQ(dialogs.messages[0].title, kNoHostClaimTitle);
        // The message text must point to the Host box, where a host is named.
        EXPECT_NE(dialogs.messages[0].text.find("Host box"), std::string::npos);
    }
}

// A stray key when the window first gets the focus claims nothing: the focus
// starts on card 1, not on the BINGO button first in the Tab order.
TEST_F(Form1Test, TheFirstFocusIsCardOneWhereEnterClaimsNothing)
{
    model.status().setHostName("Caller");
    showAndActivate();
    // The window's first focus may only settle once queued events run, so they are processed
    // before the check.
    QApplication::processEvents();
    // Label1 is card 1's widget, the 81x97 one in the layout table.
    ASSERT_EQ(QApplication::focusWidget(), control("Label1"));
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(QApplication::focusWidget(), key);
        // Each key is sent both to the focused widget and to the window, so no shortcut or default
        // button on either one may claim.
        QTest::keyClick(&form, key);
    }
    EXPECT_TRUE(library.esps.empty());
    EXPECT_EQ(QApplication::focusWidget(), control("Label1"));
}

TEST_F(Form1Test, RegistrationLabelsAskToRegisterTheirCard)
{
    // Object names of the ten registration labels, indexed by card - 1.
    const char* labels[] = {"card1reg", "card2reg", "card3reg", "card4reg", "card5reg",
                            "card6reg", "card7reg", "card8reg", "card9reg", "card10reg"};
    std::vector<std::string> expected;
    for (int card = 1; card <= kCardCount; ++card) {
        QTest::mouseClick(control(labels[card - 1]), Qt::LeftButton);
        expected.push_back("registerCard " + std::to_string(card));
    }
    // One request per label, in card order, each carrying its own card number.
    EXPECT_EQ(actionLog, expected);
}

TEST_F(Form1Test, ClosingTheWindowUnloadsButExitDoesNot)
{
    // The Exit item runs only exitNow; closing the window is a separate path.
    control<QAction>("exit")->trigger();
    EXPECT_EQ(actionLog, std::vector<std::string>{"exitNow"});
    form.show();
    // close returns true, so the close was accepted and not held back.
    EXPECT_TRUE(form.close());
    EXPECT_EQ(actionLog, (std::vector<std::string>{"exitNow", "unregisterOnClose"}));
}

TEST_F(Form1Test, CtrlXCutsInATextFieldAndExitsElsewhere)
{
    showAndActivate();
    model.status().setHostName("Tusvik");
    model.status().setSelectorText(Selector::BingoGames, "X Game");
    model.status().setSelectorText(Selector::JackpotGames, "4 Corners");
    struct Row {
        const char* name;
        const char* left; // what the field holds after the cut
    };
    // The selectors' edit lines cut too. A cut emptied box goes back to "{Select Game}", while the
    // host field stays empty.
    for (const Row& r : {Row{"hostnametextbox", ""}, Row{"bingogames", "{Select Game}"},
                         Row{"jackpotgames", "{Select Game}"}}) {
        actionLog.clear();
        QWidget* field = control(r.name);
        auto* box = qobject_cast<QComboBox*>(field);
        // For a selector, the text is selected in its line edit; the host field is itself the line
        // edit.
        QLineEdit* edit = box ? box->lineEdit() : qobject_cast<QLineEdit*>(field);
        field->setFocus();
        edit->selectAll();
        // The key goes to whatever holds the focus, which for a selector is its line edit.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::ControlModifier);
        EXPECT_TRUE(actionLog.empty()) << r.name << ": Ctrl+X in a text field must not end the program";
        EXPECT_EQ(captionOf(field), QString::fromLatin1(r.left)) << r.name;
    }
    // The clipboard keeps only the last cut, the jackpot game's text.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("4 Corners"));
    EXPECT_EQ(model.status().hostName(), "");
    // Each cut reached the model too, not only the widget.
    EXPECT_EQ(model.status().jackpotGamesText(), "{Select Game}");

    // Anywhere else it is "E&xit".
    for (const char* name : {"Label1", "card1reg", "Command3"}) {
        actionLog.clear();
        control(name)->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), control(name));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(actionLog, std::vector<std::string>{"exitNow"}) << name;
    }
}

// Card and cell of the keyboard cursor, while a card has the focus.
std::pair<int, int> cursorOf(QWidget* focus)
{
    auto* card = qobject_cast<CardWidget*>(focus);
    if (!card || !card->showsCursor())
        return {0, 0};
    return {card->card(), card->cursorCell()};
}

// The window is active, so Tab focus and key presses behave as they do for a player.
TEST_F(Form1Test, ClaimButtonsClaimOnPurposeOnlyAndTheFocusShowsOnEveryControl)
{
    showAndActivate();
    model.status().setHostName("Caller");
    // True when the widget paints the palette's highlight colour at that point; pixel (1, half
    // height) is just inside a button's left edge.
    const auto highlighted = [this](QWidget* w, QPoint at) {
        return w->grab().toImage().pixelColor(at) == form.palette().color(QPalette::Highlight);
    };

    // Tab brings the focus to BINGO, which shows it; Space there sends nothing, Enter claims.
    QWidget* bingo = control("Command1");
    bingo->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(highlighted(bingo, {1, bingo->height() / 2}));
    // Space on BINGO sends nothing; only Return does.
    QTest::keyClick(bingo, Qt::Key_Space);
    EXPECT_TRUE(library.esps.empty());
    QTest::keyClick(bingo, Qt::Key_Return);
    EXPECT_EQ(library.esps, (std::vector<test::Esp>{{" *** BINGO *** ", "Caller"}}));

    // A click claims and leaves no focus behind for a later Space.
    QTest::mouseClick(control("Command2"), Qt::LeftButton);
    // The second claim is the jackpot one from the click.
    EXPECT_EQ(library.esps.size(), 2U);
    // After a click the focus is not left on the button, so a later Space press cannot claim
    // through it.
    EXPECT_NE(QApplication::focusWidget(), control("Command2"));

    // The other controls get a frame round them.
    const auto* ring = form.findChild<FocusRing*>();
    ASSERT_NE(ring, nullptr);
    for (const char* name : {"bingogames", "Command3", "hostnametextbox", "Command12"}) {
        SCOPED_TRACE(name);
        QWidget* w = control(name);
        w->setFocus(Qt::TabFocusReason);
        // The ring moves to its new control only once queued events have run.
        QApplication::processEvents();
        EXPECT_EQ(ring->around(), w);
        ASSERT_TRUE(ring->isVisible());
        EXPECT_TRUE(ring->geometry().contains(w->geometry()));
        // The highlight shows one pixel inside the ring's left edge, halfway down, in the ring's
        // parent's painting.
        EXPECT_TRUE(highlighted(ring->parentWidget(), ring->geometry().topLeft() + QPoint(1, ring->height() / 2)));
    }
    control("card1reg")->setFocus(Qt::TabFocusReason);
    // The registration label draws its own focus frame, so the ring hides.
    EXPECT_FALSE(ring->isVisible()) << "the label draws its own";
}

TEST_F(Form1Test, TabVisitsTheControlsInViewInReadingOrder)
{
    showAndActivate();
    // Starts at Command1 and presses Tab until the first name comes back. The cap of 100 ends the
    // tour even if the focus cycles without returning there.
    const auto tour = [this] {
        control("Command1")->setFocus(Qt::TabFocusReason);
        std::vector<std::string> names;
        for (int i = 0; i < 100; ++i) {
            QWidget* focus = QApplication::focusWidget();
            const std::string name = focus ? focus->objectName().toStdString() : "(none)";
            if (!names.empty() && name == names.front())
                break;
            names.push_back(name);
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        return names;
    };
    // Reading order of the first row: the BINGO button, then cards 1 and 2, each with its label,
    // then the right-hand column.
    const std::vector<std::string> firstRow = {"Command1", "Label1", "card1reg", "Label5", "card2reg", "Command2",
                                               "bingogames", "jackpotgames", "Command3", "hostnametextbox",
                                               "Command12"};
    EXPECT_EQ(tour(), firstRow);

    QTest::mouseClick(control<QAbstractButton>("Command12"), Qt::LeftButton);
    auto twoRows = firstRow;
    // With row 2 in view, cards 3 to 6 (Label8 to Label11) and their labels follow, then
    // Command14.
    for (const char* name : {"Label8", "card3reg", "Label9", "card4reg", "Label10", "card5reg", "Label11",
                             "card6reg", "Command14"})
        twoRows.push_back(name);
    EXPECT_EQ(tour(), twoRows);

    QTest::mouseClick(control<QAbstractButton>("Command14"), Qt::LeftButton);
    auto threeRows = twoRows;
    // Row 3 adds cards 7 to 10 (Label12 to Label15) and their labels.
    for (const char* name : {"Label12", "card7reg", "Label13", "card8reg", "Label14", "card9reg", "Label15",
                             "card10reg"})
        threeRows.push_back(name);
    EXPECT_EQ(tour(), threeRows);

    // Hiding the rows again leaves no stop below the window's edge, and the focus in view.
    control("card9reg")->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(control<QAbstractButton>("Command12"), Qt::LeftButton);
    // The tour is the first row again, so no hidden control keeps a Tab stop.
    EXPECT_EQ(tour(), firstRow);
}

TEST_F(Form1Test, ArrowKeysMoveACursorOverTheCardsInViewAndSpaceMarks)
{
    showAndActivate();
    // Cards 1 and 2 are registered so that Space can mark.
    model.cardRegistered(1);
    model.cardRegistered(2);
    control("Command1")->setFocus();
    QTest::keyClick(control("Command1"), Qt::Key_Tab);
    ASSERT_EQ(cursorOf(QApplication::focusWidget()), std::make_pair(1, 1)) << "Tab enters card 1 at its first cell";

    struct Step {
        Qt::Key key;
        int card, cell; // where the cursor is afterwards
    };
    // Right from cell 10 (row 2, column 5 of card 1) moves on to cell 6 of card 2, the same row's
    // first column. Left goes back the same way. Down adds 5 until row 5.
    const Step steps[] = {
        {Qt::Key_Left, 1, 1},  // the far edge: it stays
        {Qt::Key_Up, 1, 1},    {Qt::Key_Right, 1, 2}, {Qt::Key_Down, 1, 7}, {Qt::Key_Right, 1, 8},
        {Qt::Key_Right, 1, 9}, {Qt::Key_Right, 1, 10}, {Qt::Key_Right, 2, 6}, // on to card 2's row
        {Qt::Key_Right, 2, 7}, {Qt::Key_Left, 2, 6},  {Qt::Key_Left, 1, 10},
        {Qt::Key_Down, 1, 15}, {Qt::Key_Down, 1, 20}, {Qt::Key_Down, 1, 25},
        {Qt::Key_Down, 1, 25}, // row 2 is out of view
    };
    for (const Step& s : steps) {
        QTest::keyClick(QApplication::focusWidget(), s.key);
        EXPECT_EQ(cursorOf(QApplication::focusWidget()), std::make_pair(s.card, s.cell))
            << "after key " << s.key << " towards card " << s.card << " cell " << s.cell;
    }

    // The cursor shows on its cell; Space marks and unmarks it as a click does.
    const QImage shown = cell(1, 25).shown();
    // The cursor is a yellow frame at the same pixel where the waiting frame shows.
    EXPECT_EQ(shown.pixelColor(2, 8), QColor(Qt::yellow)) << "the cursor's frame";
    EXPECT_EQ(shown.pixelColor(3, 3), kGrey) << "the cell's own colour within it";
    // Space toggles the cursor cell as a click would, on a registered card.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(model.cards().mark(1, 25), MarkState::Marked);
    EXPECT_EQ(cell(1, 25).shown().pixelColor(3, 3), kRed);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(model.cards().mark(1, 25), MarkState::Unmarked);

    // With row 2 in view, down goes on to the card below.
    QTest::mouseClick(control<QAbstractButton>("Command12"), Qt::LeftButton);
    form.cardWidget(1)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    // Card 1's cell 25 is at client x 88, and card 4's cell 1 is at x 88 too, so Down goes to the
    // cell directly below.
    EXPECT_EQ(cursorOf(QApplication::focusWidget()), std::make_pair(4, 1)) << "below card 1's column O";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(cursorOf(QApplication::focusWidget()), std::make_pair(1, 25));
}

TEST_F(Form1Test, AMouseClickShowsNoCursor)
{
    showAndActivate();
    // Clicks cell 8 of card 2, which is not registered here, so the click marks nothing.
    QTest::mouseClick(form.cardWidget(2), Qt::LeftButton, {}, cell(2, 8).centre());
    // The click moves the cursor cell, but the cursor itself is only shown for keyboard use.
    EXPECT_EQ(form.cardWidget(2)->cursorCell(), 8);
    EXPECT_FALSE(form.cardWidget(2)->showsCursor());
    EXPECT_EQ(shownBack(cell(2, 8)), kGrey);
    // No yellow frame shows on the clicked cell.
    EXPECT_NE(cell(2, 8).shown().pixelColor(2, 8), QColor(Qt::yellow));
}

TEST_F(Form1Test, ARegistrationLabelWorksFromTheKeyboard)
{
    showAndActivate();
    control("Label5")->setFocus(Qt::TabFocusReason);
    // Tab from card 2 reaches its registration label next.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), control("card2reg"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Both Space and Return press the label.
    EXPECT_EQ(actionLog, (std::vector<std::string>{"registerCard 2", "registerCard 2"}));

    QAccessibleInterface* label = QAccessible::queryAccessibleInterface(control("card2reg"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->role(), QAccessible::Button);
    // The name joins the card number and the label's current caption.
    EXPECT_EQ(label->text(QAccessible::Name), QStringLiteral("Card 2: Register Card"));
    model.cardRegistered(2);
    // The name follows the caption when the model registers the card.
    EXPECT_EQ(label->text(QAccessible::Name), QStringLiteral("Card 2: Card Registered"));
    // The accessible press runs the same action as a click, which makes the third entry.
    label->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(actionLog.size(), 3u);
}

TEST_F(Form1Test, AssistiveToolsSeeWhatThePlayerSeesAndNothingElse)
{
    showAndActivate();
    QAccessibleInterface* client = QAccessible::queryAccessibleInterface(form.client());
    ASSERT_NE(client, nullptr);
    std::set<QString> seen;
    // Walks the client's accessible children and also checks that indexOfChild agrees with each
    // child's position.
    for (int i = 0; i < client->childCount(); ++i) {
        QAccessibleInterface* child = client->child(i);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(client->indexOfChild(child), i);
        seen.insert(child->object()->objectName());
    }
    EXPECT_TRUE(seen.count(QStringLiteral("Command1")) && seen.count(QStringLiteral("Label1")) &&
                seen.count(QStringLiteral("card10reg")) && seen.count(QStringLiteral("hostnametextbox")));
    // The off-window buttons and the hidden controls, none of which a player can see.
    for (const char* never : {"Command4", "Command11", "Command5", "Command6", "Command7", "Command10", "Command8",
                              "Command9", "Command13", "dapitext"}) {
        SCOPED_TRACE(never);
        EXPECT_EQ(seen.count(QString::fromLatin1(never)), 0u) << "in the accessibility tree";
        // Reached some other way, it is invisible and has nothing to press.
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(this->control(QString::fromLatin1(never)));
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(control->state().invisible);
        EXPECT_TRUE(control->actionInterface() == nullptr || control->actionInterface()->actionNames().isEmpty());
        // Hit-testing at the control's centre finds no child, so pointing there reaches nothing.
        EXPECT_EQ(client->childAt(control->rect().center().x(), control->rect().center().y()), nullptr);
    }
    // A press of the off-window buttons' own kind still works for the program.
    QAccessibleInterface* bingo = QAccessible::queryAccessibleInterface(control("Command1"));
    EXPECT_FALSE(bingo->state().invisible);
    // BINGO, a button in view, is visible and has actions to press.
    EXPECT_FALSE(bingo->actionInterface()->actionNames().isEmpty());

    // Cards of rows out of view are neither seen nor on screen, nor are their labels.
    const auto hidden = [](QWidget* w) {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
        const QAccessible::State s = i->childCount() > 0 ? i->child(0)->state() : i->state();
        EXPECT_EQ(s.invisible, s.offscreen);
        EXPECT_EQ(i->state().invisible, s.invisible);
        return s.invisible;
    };
    // One client height per number of rows in view; the rows not in view must be hidden to
    // assistive tools.
    const struct {
        int height;
        bool row2, row3;
    } views[] = {{Form1::kOneRowHeight, false, false},
                 {Form1::kTwoRowsHeight, true, false},
                 {Form1::kThreeRowsHeight, true, true}};
    for (const auto& v : views) {
        // Sets the client height directly, without the buttons, so each view is checked on its
        // own.
        form.setClientHeight(v.height);
        SCOPED_TRACE(v.height);
        EXPECT_FALSE(hidden(form.cardWidget(1)));
        EXPECT_FALSE(hidden(control("card2reg")));
        EXPECT_EQ(hidden(form.cardWidget(3)), !v.row2);
        EXPECT_EQ(hidden(control("card6reg")), !v.row2);
        EXPECT_EQ(hidden(form.cardWidget(10)), !v.row3);
        EXPECT_EQ(hidden(control("card7reg")), !v.row3);
    }
}

TEST_F(Form1Test, SelectorsAndTheHostFieldAreNamedByTheirLabels)
{
    const struct {
        const char* control;
        const char* label;
    } table[] = {{"bingogames", "Bingo Game:"}, {"jackpotgames", "Jackpot Game:"}, {"hostnametextbox", "Host:"}};
    for (const auto& r : table) {
        SCOPED_TRACE(r.control);
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(this->control(QString::fromLatin1(r.control)));
        ASSERT_NE(control, nullptr);
        // Each control has exactly one label relation, and the label's name is its visible text.
        const auto labels = control->relations(QAccessible::Label);
        ASSERT_EQ(labels.size(), 1);
        EXPECT_EQ(labels.first().first->text(QAccessible::Name), QString::fromLatin1(r.label));
    }
    // The host field takes its label's words as its name, and so does each
    // selector, whose text is its value; the field inside it is named by the label too.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(control("hostnametextbox"))->text(QAccessible::Name),
              QStringLiteral("Host:"));
    // The line edit inside the selector carries the label's words as its own accessible name.
    EXPECT_EQ(control<QComboBox>("jackpotgames")->lineEdit()->accessibleName(), QStringLiteral("Jackpot Game:"));
    // The bingo selector gets a game, so its value differs from the jackpot selector's default.
    model.status().setSelectorText(Selector::BingoGames, "1 Line");
    for (const auto& [name, label, value] : {std::tuple{"bingogames", "Bingo Game:", "1 Line"},
                                            std::tuple{"jackpotgames", "Jackpot Game:", "{Select Game}"}}) {
        SCOPED_TRACE(name);
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(control(QString::fromLatin1(name)));
        EXPECT_EQ(box->role(), QAccessible::ComboBox);
        EXPECT_EQ(box->text(QAccessible::Name), QString::fromLatin1(label));
        EXPECT_EQ(box->text(QAccessible::Value), QString::fromLatin1(value));
        EXPECT_TRUE(box->state().editable);
        // Child 1 is the selector's line edit, and indexOfChild agrees with that position.
        ASSERT_EQ(box->childCount(), 2);
        EXPECT_EQ(box->child(1)->object(), control<QComboBox>(QString::fromLatin1(name))->lineEdit());
        EXPECT_EQ(box->indexOfChild(box->child(1)), 1);
        // The action opens the list; hidePopup closes it again so the next selector starts closed.
        box->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
        EXPECT_TRUE(box->state().expanded) << "its action opens the list";
        control<QComboBox>(QString::fromLatin1(name))->hidePopup();
    }
}

TEST_F(Form1Test, AnAnnouncementShowsANotificationNamedByItsWordsAndLeavesTheWindowAsItWas)
{
    showAndActivate();
    // The client's image before any announcement, to prove the notifications drew nothing into it.
    const QImage before = form.client()->grab().toImage();
    form.announce(QStringLiteral("Card 1 is one call away from 1 Line: waiting on B 5"));
    form.announce(QStringLiteral("BINGO sent to Caller for card 1"));
    std::vector<QString> shown;
    // Every widget named "announcement"; only the visible ones are counted as shown.
    for (QWidget* w : form.findChildren<QWidget*>(QStringLiteral("announcement"))) {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
        if (w->isVisible()) {
            EXPECT_EQ(i->role(), QAccessible::Notification);
            shown.push_back(i->text(QAccessible::Name));
        }
    }
    // Sorted, so the check does not depend on the order in which the notifications were found.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<QString>{QStringLiteral("BINGO sent to Caller for card 1"),
                                           QStringLiteral("Card 1 is one call away from 1 Line: waiting on B 5")}));
    // Pixel for pixel, the client looks as it did before.
    EXPECT_EQ(form.client()->grab().toImage(), before);
}

TEST_F(Form1Test, EachCellHasAnAccessibleNameAndState)
{
    // Column B of card 1 gets "05", 11, 12, 13 and 14 in cells 1, 6, 11, 16 and 21.
    for (int i = 0; i < 5; ++i)
        cardsOf(model).setNumber(1, 1 + 5 * i, i == 0 ? "05" : std::to_string(10 + i));
    model.cardRegistered(1);
    click(cell(1, 6));

    QAccessibleInterface* card = QAccessible::queryAccessibleInterface(form.cardWidget(1));
    ASSERT_NE(card, nullptr);
    // The card is named by its number and its 5-by-5 size.
    EXPECT_EQ(card->text(QAccessible::Name), QStringLiteral("Card 1, 5 by 5"));
    ASSERT_EQ(card->childCount(), 25);
    struct Row {
        int cell;
        const char* name;
        bool checked;
    };
    const Row table[] = {
        {1, "Card 1, row 1, B 5, not marked", false},
        {6, "Card 1, row 2, B 11, marked", true},
        {kCentreCell, "Card 1, row 3, free centre", true},
    };
    // Children are numbered from 0, so cell r.cell is child r.cell - 1, and each child's parent is
    // the card.
    for (const Row& r : table) {
        QAccessibleInterface* c = card->child(r.cell - 1);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->text(QAccessible::Name), QString::fromLatin1(r.name));
        EXPECT_EQ(c->role(), QAccessible::Cell);
        EXPECT_EQ(c->state().checked, r.checked) << r.name;
        EXPECT_EQ(card->indexOfChild(c), r.cell - 1);
        EXPECT_EQ(c->parent(), card);
    }
    // Child 2 is cell 3, in column N; only the start of its name is compared, since the number is
    // dealt.
    EXPECT_EQ(card->child(2)->text(QAccessible::Name).left(17), QStringLiteral("Card 1, row 1, N "));

    // A completed line says so, and the toggle action is a click.
    for (int i : {7, 8, 9, 10})
        click(cell(1, i));
    EXPECT_EQ(card->child(5)->text(QAccessible::Name), QStringLiteral("Card 1, row 2, B 11, marked, in a complete line"));
    // The toggle action marks cell 1 as a click would.
    card->child(0)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(model.cards().mark(1, 1), MarkState::Marked);

    // The focused cell is the cursor's.
    showAndActivate();
    form.cardWidget(1)->setCursorCell(7);
    form.cardWidget(1)->setFocus(Qt::TabFocusReason);
    // The cursor is set to cell 7, so the focused child is index 6.
    EXPECT_EQ(card->focusChild(), card->child(6));
    EXPECT_TRUE(card->child(6)->state().focused);
    // Card 9 is not in view, yet its cells are still named after their card, row and column.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form.cardWidget(9))->child(0)->text(QAccessible::Name).left(16),
              QStringLiteral("Card 9, row 1, B"));
}

TEST_F(Form1Test, NewNumbersOnARegisteredCardAskFirstAndUnregisterIt)
{
    showAndActivate();
    model.cardRegistered(2);
    // Card 6 is recovered rather than registered, and it still counts for the question.
    cardsOf(model).setRegistration(6, kRecoveredCaption);
    const auto card2 = numbersOf(2);

    dialogs.yesNoAnswers = {false};
    QTest::keyClick(&form, Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(dialogs.questions.size(), 1u);
    // One question names both cards; only the first 27 characters are compared.
    EXPECT_EQ(dialogs.questions[0].text.substr(0, 27), "Cards 2 and 6 are registere");
    EXPECT_NE(dialogs.questions[0].text.find("Deal new numbers anyway?"), std::string::npos);
    // The fake's single No answer leaves every number and caption as it was.
    EXPECT_EQ(numbersOf(2), card2) << "No deals nothing";
    EXPECT_EQ(captionOf(control("card2reg")), QStringLiteral("Card Registered"));

    dialogs.yesNoAnswers = {true};
    QTest::keyClick(&form, Qt::Key_N, Qt::ControlModifier);
    EXPECT_NE(numbersOf(2), card2);
    // Yes deals new numbers and drops both registrations.
    for (const char* label : {"card2reg", "card6reg"})
        EXPECT_EQ(captionOf(control(label)), QStringLiteral("Register Card")) << label;

    // A typed number asks nothing, and the card must be registered again.
    model.cardRegistered(2);
    const std::string old = model.cards().number(2, 5);
    // The typed number is 75, or 74 when the cell already holds 75, so it always differs from the
    // old one.
    dialogs.inputAnswers = {old == "75" ? "74" : "75"};
    // Cells 10, 15, 20 and 25 are the rest of column O; these numbers keep 74 and 75 free in it.
    cardsOf(model).setNumber(2, 10, "70"); // neither 74 nor 75 stands in the column
    cardsOf(model).setNumber(2, 15, "71");
    cardsOf(model).setNumber(2, 20, "72");
    cardsOf(model).setNumber(2, 25, "73");
    // The double click toggles cell 5 and then opens the number box, which returns the prepared
    // answer.
    doubleClick(cell(2, 5));
    EXPECT_NE(model.cards().number(2, 5), old);
    EXPECT_EQ(captionOf(control("card2reg")), QStringLiteral("Register Card"));
    // The typed number raised no question: the count is still the two from Ctrl+N.
    EXPECT_EQ(dialogs.questions.size(), 2u);
}

// The window as assistive tools hear it, on a platform whose bridge to them is live.
class Form1Heard : public Form1Test {
protected:
    // Records what the accessibility bridge sends out, so a test can read the announcements and
    // events.
    test::HeardEvents heard;

    void SetUp() override
    {
        // The test fails rather than being skipped when no bridge is live.
        ASSERT_TRUE(test::HeardEvents::live()) << "no bridge to assistive tools: e2e.heard_in_the_program runs this";
    }
};

// A screen reader hears a control's new caption as nothing it can say: each
// action of the player's is confirmed through the announcer, once, in words.
TEST_F(Form1Heard, EachActionOfThePlayerIsConfirmedOnceInWords)
{
    showAndActivate();
    cardsOf(model).setNumber(1, 1, "05");
    // A text that is not a number, to show that a cell is named by whatever it holds.
    cardsOf(model).setNumber(1, 2, "Ann");
    // Returns an action that puts the card's cursor on a cell, gives the card the focus and
    // presses Space there.
    const auto space = [this](int card, int cellIndex) {
        return [this, card, cellIndex] {
            form.cardWidget(card)->setCursorCell(cellIndex);
            form.cardWidget(card)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(form.cardWidget(card), Qt::Key_Space);
        };
    };
    // Returns an action that triggers the named menu item.
    const auto menu = [this](const char* item) { return [this, item] { control<QAction>(item)->trigger(); }; };
    struct Row {
        const char* name;
        std::function<void()> act;
        const char* said;
    };
    // Each row clears what was heard, acts, and expects exactly one announcement with these words.
    const Row table[] = {
        {"automark switched on", [this] { QTest::keyClick(control("Command3"), Qt::Key_Space); }, "Automark on"},
        {"and off", [this] { QTest::keyClick(control("Command3"), Qt::Key_Space); }, "Automark off"},
        {"a cell of a card not registered", space(1, 1), "Card 1 is not registered: nothing marked"},
        {"a cell marked", [&] { model.cardRegistered(1); space(1, 1)(); }, "Card 1, B 5: marked"},
        {"and unmarked", space(1, 1), "Card 1, B 5: not marked"},
        {"a cell that holds no number", space(1, 2), "Card 1, I Ann: marked"},
        {"the free centre", space(1, kCentreCell), "Card 1, free centre: always marked"},
        {"a card's marks cleared", menu("cone"), "Card 1 cleared"},
        {"new numbers on a card", menu("two"), "Card 2: new numbers"},
        {"new numbers on every card", [this] { QTest::keyClick(&form, Qt::Key_N, Qt::ControlModifier); },
         "All cards: new numbers"},
        {"every card cleared", menu("ClearOnly"), kAllClearedSpoken},
        {"every card cleared with new numbers", menu("clrcards"), kAllClearedNewNumbersSpoken},
    };
    // The single Yes answers the question that the deal of every card asks while card 1 is
    // registered.
    dialogs.yesNoAnswers = {true}; // the deal of every card asks first: card 1 is registered
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        heard.clear();
        row.act();
        EXPECT_EQ(heard.announcements(), std::vector<std::string>{row.said});
    }
}

// What a screen reader keys on for a cell: it speaks a checked change only of
// an object whose action is named "toggle".
TEST_F(Form1Heard, ACellsActionIsNamedToggleAndSpaceOnItIsAStateChangeOfThatCell)
{
    showAndActivate();
    model.cardRegistered(1);
    form.cardWidget(1)->setCursorCell(7);
    form.cardWidget(1)->setFocus(Qt::TabFocusReason);
    // The focused cell of the interface is updated only once queued events run.
    QCoreApplication::processEvents(); // the cell's focus follows the card's
    heard.clear();
    QTest::keyClick(form.cardWidget(1), Qt::Key_Space);
    // Counts state changes that mark a cell checked, come from a cell, carry exactly one action
    // named "toggle" and a name ending ", marked".
    const auto changes = std::count_if(heard.events().begin(), heard.events().end(), [](const auto& e) {
        return e.type == QAccessible::StateChanged && e.changed.checked && e.role == QAccessible::Cell &&
               e.actions == QStringList{QStringLiteral("toggle")} && e.name.endsWith(QStringLiteral(", marked"));
    });
    // Exactly one such event, so Space is heard once, as that cell's change.
    EXPECT_EQ(changes, 1);
    QAccessibleInterface* centre = QAccessible::queryAccessibleInterface(form.cardWidget(1))->child(kCentreCell - 1);
    // The centre cannot be toggled, so it offers no action.
    EXPECT_TRUE(centre->actionInterface()->actionNames().isEmpty()) << "the centre does nothing";
}

// A clear of every card renames only the cells whose names change: never the
// free centres, whose names never do.
TEST_F(Form1Heard, AClearRenamesTheMarkedCellsAndNoFreeCentre)
{
    showAndActivate();
    model.cardRegistered(1);
    model.cardRegistered(2);
    // Cells 1 and 7 on each of the two cards: four marked cells in all.
    for (const int card : {1, 2})
        for (const int c : {1, 7})
            model.ToggleCell(card, c);
    heard.clear();
    // Next Game clears every mark, so exactly the four marked cells change name.
    model.NextGame();
    std::vector<std::string> renamed;
    for (const auto& e : heard.events())
        if (e.type == QAccessible::NameChanged && e.role == QAccessible::Cell)
            renamed.push_back(e.name.toStdString());
    std::sort(renamed.begin(), renamed.end());
    // Four and no more: the free centres and the unmarked cells send no rename.
    ASSERT_EQ(renamed.size(), 4u);
    for (const std::string& name : renamed)
        EXPECT_TRUE(name.ends_with(", not marked")) << name;
}

// Up or Down at the edge of the cards in view, and Left or Right with no card
// beside, leave the cursor where it is and say so; a move, onto another card
// too, is heard as the focus of the cell it lands on, whose name says its card.
TEST_F(Form1Heard, TheCursorSaysWhereItStopsAndEveryMoveIsHeardAsTheCellItReaches)
{
    showAndActivate();
    struct Row {
        int card, cell;
        Qt::Key key;
        int toCard, toCell; // where the cursor is afterwards
        const char* said;   // announced; nothing when empty
    };
    // The first four rows stay put and announce the edge. Card 1's cell 23 is in row 5 with row 2
    // out of view. Card 2 cell 15 is in column O with no card to its right.
    const Row table[] = {
        {1, 3, Qt::Key_Up, 1, 3, "Top edge of card 1"},
        {1, 23, Qt::Key_Down, 1, 23, "Bottom edge of card 1"}, // row 2 is out of view
        {1, 11, Qt::Key_Left, 1, 11, "Left edge of card 1"},
        {2, 15, Qt::Key_Right, 2, 15, "Right edge of card 2"},
        {1, 7, Qt::Key_Right, 1, 8, ""},
        {1, 10, Qt::Key_Right, 2, 6, ""}, // past the O column, on to card 2's row
    };
    for (const Row& row : table) {
        SCOPED_TRACE(std::to_string(row.card) + "/" + std::to_string(row.cell) + " key " + std::to_string(row.key));
        form.cardWidget(row.card)->setCursorCell(row.cell);
        form.cardWidget(row.card)->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents(); // the cell's focus follows the card's
        heard.clear();
        // The key goes to the card itself, which the setFocus above made the focus widget.
        QTest::keyClick(form.cardWidget(row.card), row.key);
        QCoreApplication::processEvents();
        EXPECT_EQ(cursorOf(QApplication::focusWidget()), std::make_pair(row.toCard, row.toCell));
        const std::string said = row.said;
        EXPECT_EQ(heard.announcements(), said.empty() ? std::vector<std::string>{} : std::vector<std::string>{said});
        // The name the cursor's cell should carry after the key.
        const QString landed = form.cardWidget(row.toCard)->cellName(row.toCell);
        const bool moved = row.toCard != row.card || row.toCell != row.cell;
        // A move must bring exactly one focus event, for the cell it lands on; a stop must bring
        // none.
        const auto focusOnIt = std::count_if(heard.events().begin(), heard.events().end(), [&](const auto& e) {
            return e.type == QAccessible::Focus && e.role == QAccessible::Cell && e.name == landed;
        });
        EXPECT_EQ(focusOnIt, moved ? 1 : 0) << landed.toStdString();
    }
    // Cell 6 is row 2, column B of card 2, where the cursor landed moving right from card 1.
    EXPECT_TRUE(form.cardWidget(2)->cellName(6).startsWith(QStringLiteral("Card 2, row 2, B ")));
}

// A lone Alt, which a screen reader's bridge can post on its own after a
// timeout, leaves the menu bar alone; Alt+F still opens the File menu.
TEST_F(Form1Test, ALoneAltLeavesTheMenuBarAloneAndAltFStillOpensFile)
{
    showAndActivate();
    QWidget* field = control("bingogames");
    field->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), field);
    // A lone Alt, pressed and released, with nothing in between.
    QTest::keyPress(field, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(field, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_FALSE(form.menuBar()->hasFocus());
    // No menu of the bar became active, so a following key does not act in a menu.
    EXPECT_EQ(form.menuBar()->activeAction(), nullptr);
    // Return then stays in the field: no menu opens, and nothing ends.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // Return in a selector runs no action, Exit included.
    EXPECT_TRUE(actionLog.empty());

    // Alt+F still goes to the File menu's mnemonic, unlike the lone Alt.
    QTest::keyClick(field, Qt::Key_F, Qt::AltModifier);
    auto* file = control<QMenu>("file");
    // The menu opens asynchronously, so the test waits for it to show.
    ASSERT_TRUE(test::waitFor([&] { return file->isVisible(); }));
    QTest::keyClick(file, Qt::Key_Escape);
    EXPECT_TRUE(test::waitFor([&] { return !file->isVisible(); }));
}

TEST_F(Form1Test, HelpTellsHowToPlayAndAboutTheProgram)
{
    control<QAction>("HowToPlay")->trigger();
    control<QAction>("About")->trigger();
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].title, "How to Play");
    // The steps the help must name: registering, choosing a game, Automark, and F2 for the next
    // game.
    for (const char* step : {"Register Card", "Bingo Game:", "Activate Automark", "F2"})
        EXPECT_NE(dialogs.messages[0].text.find(step), std::string::npos) << step;
    EXPECT_EQ(dialogs.messages[1].title, "About Bingo Qiv Card");
    // The About text must carry the version, the licence and the Qt version the test itself runs
    // with.
    for (const std::string& part : {std::string("1.0.0.1"), std::string("MIT"), std::string("Qt ") + qVersion()})
        EXPECT_NE(dialogs.messages[1].text.find(part), std::string::npos) << part;
    EXPECT_EQ(dialogs.messages[1].icon, MessageIcon::Information);
}

} // namespace
} // namespace bingo
