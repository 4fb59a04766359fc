/*
 * Tests the setup-period dialog Optns as opened through OptnsOpener: its window, layout and
 * captions, and what Apply, OK, Cancel and Enter do with the typed period. Each test gets its own
 * config home, a FakeDialogs that records message boxes instead of showing them, and a callback
 * that records each period applied. The settings file is handled as raw bytes, so a test can seed
 * it before opening and check exactly what was written. Closed dialogs delete themselves later, so
 * closed() flushes deferred deletes before asking the opener whether one is still open.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <optional>
#include <string>
#include <vector>

#include "app/startupperiod.h"
#include "storage/settingsfile.h"
#include "support/fakes.h"
#include "support/qtfiles.h"
#include "ui/setup/optns.h"

namespace bingo::test {
namespace {

// Compared in full against the reported message, spacing included, so any change of wording must
// be made here too.
const char* const kRefusal = "Invalid Value Entered. Value must be between 100 and 2500.  Please see the "
                             "recommended speeds on the setup form.";

class OptnsTest : public ::testing::Test {
protected:
    ScopedConfigHome home;
    FakeDialogs dialogs;
    std::vector<int> applied;
    // Declared after dialogs and applied, which its constructor and callback use, since members
    // are built in declaration order.
    OptnsOpener opener{dialogs, [this](int period) { applied.push_back(period); }};

    ~OptnsTest() override
    {
        // Deletes a dialog a test left open, so no window outlives the fixture its callback
        // captures through this.
        if (auto* d = opener.current())
            delete d;
    }

    void store(const std::string& bytes)
    {
        // The config folder may not exist yet in a fresh home.
        QDir().mkpath(home.folder());
        putFile(home.settingsFile(), bytes);
    }
    // With no file, this yields the marker "<missing>", which the tests compare against.
    std::string stored() const { return fileBytes(home.settingsFile()); }
    Optns* openDialog()
    {
        // EXPECT rather than ASSERT, because ASSERT's early return only works in functions
        // returning void.
        Optns* d = opener.open();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
        return d;
    }
    static void type(Optns* d, const QString& text)
    {
        // Cleared first so the key clicks replace the text rather than append, and are typed
        // through the field's own key handling.
        d->Text1()->clear();
        QTest::keyClicks(d->Text1(), text);
    }
    static QPushButton* button(Optns* d, const char* name) { return d->findChild<QPushButton*>(name); }
    // Closed dialogs delete themselves once the event loop comes round.
    bool closed()
    {
        // Runs pending deleteLater calls. Without this, current() would still point at a closed
        // dialog.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return opener.current() == nullptr;
    }
};

TEST_F(OptnsTest, IsAFixedModelessToolWindowOnTopInTheMiddleOfTheScreen)
{
    Optns* d = openDialog();
    EXPECT_EQ(d->windowTitle(), "Bingo Qiv (Card) Setup");
    EXPECT_EQ(d->size(), QSize(398, 207));
    EXPECT_EQ(d->minimumSize(), d->maximumSize());
    EXPECT_FALSE(d->isModal());
    const auto flags = d->windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    const QPoint centre = d->screen()->availableGeometry().center();
    // Allows two pixels of rounding between the frame's centre and the screen's.
    EXPECT_LE((d->frameGeometry().center() - centre).manhattanLength(), 2);
}

TEST_F(OptnsTest, EveryControlHasItsCaptionAndPlace)
{
    struct Row {
        const char* name;
        const char* caption;
        QRect geometry; // in the dialog's pixels
    };
    const Row rows[] = {
        {"Frame1", "Connection Speed", {0, 0, 273, 169}},
        {"Label1", "The connection speed to WA is the time interval for checking and marking numbers.", {8, 24, 257, 33}},
        {"Label3", "Setup Period:", {8, 64, 69, 17}},
        {"Text1", "500", {80, 64, 33, 19}},
        {"Label2", "milliseconds", {120, 64, 73, 17}},
        {"Label4",
         "The lower the setup period, the faster the checking and marking numbers.  Because of this your PC's speed "
         "will affect overall performance. If you are having difficulties with the card, try a higher Setup Period.",
         {8, 96, 257, 65}},
        {"Label5", "Recommended Speed:", {280, 0, 113, 17}},
        {"Label6", "Hi-Spec PC:", {280, 32, 113, 17}},
        {"Label9", "Between 100 and 700", {288, 48, 105, 17}},
        {"Label7", "Medium-Spec PC:", {280, 72, 113, 17}},
        {"Label10", "Between 701 and 1300", {288, 88, 105, 17}},
        {"Label8", "Lower-Spec PC:", {280, 112, 113, 17}},
        {"Label11", "Between 1301 and 2500", {288, 128, 105, 17}},
        {"Command4", "OK", {152, 176, 81, 25}},
        {"Command5", "Cancel", {232, 176, 81, 25}},
        {"Command3", "Apply", {312, 176, 81, 25}},
    };
    Optns* d = openDialog();
    for (const auto& r : rows) {
        auto* w = d->findChild<QWidget*>(r.name);
        ASSERT_NE(w, nullptr) << r.name;
        EXPECT_TRUE(w->isVisibleTo(d)) << r.name;
        // Mapped to the dialog's coordinates so Text1, which sits inside Frame1, is compared in
        // the same frame as the top-level labels.
        EXPECT_EQ(QRect(w->mapTo(d, QPoint(0, 0)), w->size()), r.geometry) << r.name;
        QString caption;
        // A widget of none of these types keeps an empty caption and so fails the comparison.
        if (auto* label = qobject_cast<QLabel*>(w))
            caption = label->text();
        else if (auto* b = qobject_cast<QPushButton*>(w))
            caption = b->text();
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            caption = g->title();
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            caption = e->text();
        EXPECT_EQ(caption.toStdString(), r.caption) << r.name;
    }
    // Counts rule out extra buttons or edit fields beyond those listed.
    EXPECT_EQ(d->findChildren<QPushButton*>().size(), 3);
    EXPECT_EQ(d->findChildren<QLineEdit*>().size(), 1);

    auto font = [&](const char* name) { return d->findChild<QLabel*>(name)->font(); };
    EXPECT_TRUE(font("Label5").bold());
    EXPECT_FALSE(font("Label5").italic());
    for (const char* name : {"Label6", "Label7", "Label8"}) {
        EXPECT_TRUE(font(name).bold()) << name;
        EXPECT_TRUE(font(name).italic()) << name;
    }
    EXPECT_FALSE(font("Label9").bold());
    auto* label4 = d->findChild<QLabel*>("Label4");
    EXPECT_EQ(label4->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_TRUE(label4->alignment().testFlag(Qt::AlignHCenter));
    EXPECT_TRUE(button(d, "Command4")->isDefault());
    EXPECT_EQ(d->Text1()->parentWidget(), d->findChild<QGroupBox*>("Frame1"));
}

TEST_F(OptnsTest, ShowsTheStoredTextAsItIsAndWritesNothingWhenOpened)
{
    Optns* d = openDialog();
    EXPECT_EQ(d->Text1()->text(), "500");
    // Opening alone must not create the file.
    EXPECT_EQ(stored(), "<missing>");
    d->Command5Click();
    ASSERT_TRUE(closed());

    // The stored form is 1, the text in quotes, then CRLF. Surrounding spaces come back unchanged.
    store("1,\"  600 \"\r\n");
    EXPECT_EQ(openDialog()->Text1()->text(), "  600 ");
}

TEST_F(OptnsTest, ApplyWritesTheTextAsTypedAndAppliesTheRoundedPeriod)
{
    struct Row {
        const char* typed;
        int period;
    };
    // The applied period rounds half to even. 100.5 gives 100 and 101.5 gives 102, while the file
    // keeps the text exactly as typed, spaces included.
    const Row rows[] = {
        {"750", 750},   {"100", 100},     {"2500", 2500},   {"  600 ", 600},
        {"100.4", 100}, {"100.5", 100},   {"101.5", 102},
    };
    Optns* d = openDialog();
    for (const auto& r : rows) {
        applied.clear();
        type(d, r.typed);
        button(d, "Command3")->click();
        EXPECT_EQ(applied, std::vector<int>{r.period}) << r.typed;
        EXPECT_EQ(stored(), std::string("1,\"") + r.typed + "\"\r\n");
        // Reads the period back from the file as a later start of the program would.
        EXPECT_EQ(startupPeriod(dialogs), r.period) << r.typed; // the next start
        EXPECT_TRUE(d->isVisible()) << r.typed;
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(OptnsTest, ApplyRefusesValuesOutsideTheRangeAndEmptiesTheField)
{
    store("1,\"750\"\r\n");
    Optns* d = openDialog();
    // The dialog must be the active window for focusWidget() to report where focus moved.
    QApplication::setActiveWindow(d);
    // 99.6 is refused even though it would round to 100, so the range is checked before rounding.
    // Empty and non-numeric text are refused the same way.
    for (const char* typed : {"99", "2501", "99.6", "fast", ""}) {
        dialogs.messages.clear();
        type(d, typed);
        // Focus is put on the button first, so finding it on Text1 afterwards shows the dialog
        // moved it there.
        button(d, "Command3")->setFocus();
        button(d, "Command3")->click();
        ASSERT_EQ(dialogs.messages.size(), 1u) << typed;
        EXPECT_EQ(dialogs.messages[0].text, kRefusal);
        EXPECT_EQ(dialogs.messages[0].title, "Value Error");
        EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Critical);
        EXPECT_EQ(d->Text1()->text(), "") << typed;
        EXPECT_EQ(d->focusWidget(), d->Text1()) << typed;
    }
    EXPECT_TRUE(applied.empty());
    EXPECT_EQ(stored(), "1,\"750\"\r\n");
}

TEST_F(OptnsTest, OkClosesOnlyWhenTheValueIsAccepted)
{
    Optns* d = openDialog();
    type(d, "2501");
    button(d, "Command4")->click();
    EXPECT_EQ(dialogs.messages.size(), 1u);
    // A refusal leaves the dialog open and nothing queued for deletion.
    EXPECT_FALSE(closed());
    EXPECT_TRUE(d->isVisible());

    type(d, "1300");
    button(d, "Command4")->click();
    EXPECT_TRUE(closed());
    EXPECT_EQ(applied, std::vector<int>{1300});
    EXPECT_EQ(stored(), "1,\"1300\"\r\n");
}

TEST_F(OptnsTest, EnterPressesOk)
{
    Optns* d = openDialog();
    type(d, "750");
    // Return in the field triggers Command4, the default button.
    QTest::keyClick(d->Text1(), Qt::Key_Return);
    EXPECT_EQ(applied, std::vector<int>{750});
    EXPECT_EQ(stored(), "1,\"750\"\r\n");
    EXPECT_TRUE(closed());
}

TEST_F(OptnsTest, CancelKeepsTheOldPeriodAndFile)
{
    store("1,\"750\"\r\n");
    Optns* d = openDialog();
    type(d, "900");
    button(d, "Command5")->click();
    EXPECT_TRUE(closed());
    EXPECT_TRUE(applied.empty());
    EXPECT_EQ(stored(), "1,\"750\"\r\n");
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(OptnsTest, AFileThatCannotBeWrittenIsReportedAndThePeriodStillApplies)
{
    // A directory at the file's path makes the write fail.
    ASSERT_TRUE(QDir().mkpath(home.settingsFile())); // a folder where the file belongs
    Optns* d = openDialog();
    type(d, "750");
    button(d, "Command4")->click();
    EXPECT_EQ(applied, std::vector<int>{750});
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, "File Error");
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Critical);
    // The write failure is reported, yet the dialog still closes.
    EXPECT_TRUE(closed());
}

TEST_F(OptnsTest, SetupBringsTheOpenDialogForwardAndReadsTheFileOnlyWhenNewlyOpened)
{
    store("1,\"750\"\r\n");
    Optns* first = openDialog();
    type(first, "1234");
    store("1,\"800\"\r\n");
    // A second open returns the same dialog without rereading the file, so the unsaved typing
    // survives.
    EXPECT_EQ(opener.open(), first);
    EXPECT_EQ(first->Text1()->text(), "1234");

    // The close box acts as Cancel: nothing is applied, and the next open reads the file afresh.
    first->close(); // the close box
    ASSERT_TRUE(closed());
    EXPECT_TRUE(applied.empty());
    EXPECT_EQ(openDialog()->Text1()->text(), "800");
}

} // namespace
} // namespace bingo::test
