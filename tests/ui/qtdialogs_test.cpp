/*
 * Each test arms whenModal, or recordAndPress which wraps it, before calling a QtDialogs method,
 * because that call blocks in the dialog's own event loop. The helper's timer then finds the
 * active modal widget, and the callback reads what the box shows into locals such as Shown. It
 * then clicks, accepts or rejects the box, which lets the QtDialogs call return. The checks run
 * after the return, against both the returned answer and the recorded state, so the callback must
 * capture by reference locals that outlive the call.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

#include "ui/desktop/qtdialogs.h"
#include "uitest.h"

namespace bingo {
namespace {

using test::whenModal;

// What the callback read from a message box, kept after the box has closed; buttons counts the
// box's buttons, and onTop records whether the stays-on-top hint was set.
struct Shown {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    bool onTop = false;
};

// Records the message box that comes up, then presses `button` on it.
void recordAndPress(Shown& shown, QMessageBox::StandardButton button)
{
    // The lambda runs later, from whenModal's timer, while the box is up; shown is captured by
    // reference, so the caller's Shown must live until the dialog call returns.
    whenModal([&shown, button](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        // An ASSERT inside the lambda only returns from the lambda and leaves the box open;
        // whenModal's twenty-second reject then ends the wait.
        ASSERT_NE(box, nullptr);
        shown = {box->windowTitle(), box->text(), box->icon(), static_cast<int>(box->buttons().size()),
                 box->windowFlags().testFlag(Qt::WindowStaysOnTopHint)};
        // The click closes the box, which ends the modal loop of the QtDialogs call being tested.
        box->button(button)->click();
    });
}

// Each row gives the MessageIcon passed in, the title passed in, and what the box must show for
// them; the empty title must come up as a fixed name, not as an empty title.
TEST(QtDialogs, MessageBoxesShowTextTitleAndIcon)
{
    struct Row {
        MessageIcon icon;
        const char* title;
        QMessageBox::Icon shownIcon;
        QString shownTitle;
    };
    const Row table[] = {
        {MessageIcon::Information, "Number Error", QMessageBox::Information, "Number Error"},
        {MessageIcon::Critical, "File Error", QMessageBox::Critical, "File Error"},
        {MessageIcon::None, "", QMessageBox::NoIcon, "Bingo Qiv Card"}, // the program's own name
    };
    for (const Row& r : table) {
        SCOPED_TRACE(r.title);
        // A fresh parentless QtDialogs for each row, so no row depends on another's state.
        QtDialogs dialogs;
        Shown shown;
        recordAndPress(shown, QMessageBox::Ok);
        // The text is passed as UTF-8 bytes; "\xC3\xA9" is the UTF-8 form of é, so the check below
        // proves the bytes were decoded as UTF-8 and the newline kept.
        dialogs.message("Line one\nCaf\xC3\xA9", r.title, r.icon);
        EXPECT_EQ(shown.title, r.shownTitle);
        EXPECT_EQ(shown.text, QStringLiteral("Line one\nCaf\u00E9"));
        EXPECT_EQ(shown.icon, r.shownIcon);
        // A message box offers exactly one button, whatever the icon.
        EXPECT_EQ(shown.buttons, 1);
    }
}

// When a box closes, the focus is where it was, never on the window's first
// control in the Tab order, where the Enter that closed the box by habit could act.
TEST(QtDialogs, AClosedBoxGivesTheFocusBackWhereItWas)
{
    QWidget window;
    auto* first = new QPushButton(QStringLiteral("first"), &window);
    auto* field = new QLineEdit(&window);
    field->move(0, 40);
    // TabFocus makes this button first in the Tab order without letting a click focus it, which is
    // the place focus must not fall back to.
    first->setFocusPolicy(Qt::TabFocus);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The focus sits in the second control before the box opens, so the test can tell "where it
    // was" from "the first control".
    field->setFocus(Qt::OtherFocusReason);
    QtDialogs dialogs(&window);
    Shown shown;
    recordAndPress(shown, QMessageBox::Ok);
    dialogs.message("Saved.", "Bingo Qiv", MessageIcon::Information);
    // The desktop gives the window back its activation.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Lets the focus events from the reactivation settle before the focused widget is read.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), field);
}

TEST(QtDialogs, AbortRetryIgnoreComesForwardAndReportsTheChoice)
{
    // Each pair is the button clicked and the answer askAbortRetryIgnore must return for it.
    const std::pair<QMessageBox::StandardButton, AbortRetryIgnore> table[] = {
        {QMessageBox::Abort, AbortRetryIgnore::Abort},
        {QMessageBox::Retry, AbortRetryIgnore::Retry},
        {QMessageBox::Ignore, AbortRetryIgnore::Ignore},
    };
    for (const auto& [button, answer] : table) {
        QtDialogs dialogs;
        Shown shown;
        recordAndPress(shown, button);
        EXPECT_EQ(dialogs.askAbortRetryIgnore("Bingo Qiv encountered an unknown problem", "Bingo Qiv - Can't register!"),
                  answer);
        EXPECT_EQ(shown.title, QStringLiteral("Bingo Qiv - Can't register!"));
        EXPECT_EQ(shown.icon, QMessageBox::Critical);
        // Three buttons and the Critical icon; onTop checks the stays-on-top hint that brings the
        // box forward.
        EXPECT_EQ(shown.buttons, 3);
        EXPECT_TRUE(shown.onTop);
    }
}

TEST(QtDialogs, YesNoAnswersYesOnlyWhenYesIsChosen)
{
    struct Row {
        const char* name;
        // A callable rather than a button, so keyboard answers can be tried the same way as
        // clicks.
        std::function<void(QMessageBox*)> answer;
        bool yes;
    };
    const Row table[] = {
        {"Yes", [](QMessageBox* b) { b->button(QMessageBox::Yes)->click(); }, true},
        {"No", [](QMessageBox* b) { b->button(QMessageBox::No)->click(); }, false},
        {"Enter, by habit", [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Return); }, false},
        {"Escape", [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Escape); }, false},
    };
    for (const Row& r : table) {
        SCOPED_TRACE(r.name);
        QtDialogs dialogs;
        Shown shown;
        // Written out rather than through recordAndPress, because the answer here is a callable
        // and not a button.
        whenModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            shown = {box->windowTitle(), box->text(), box->icon(), static_cast<int>(box->buttons().size()),
                     box->windowFlags().testFlag(Qt::WindowStaysOnTopHint)};
            r.answer(box);
        });
        EXPECT_EQ(dialogs.askYesNo("Deal new numbers anyway?", "Bingo Qiv - Registered Card"), r.yes);
        EXPECT_EQ(shown.title, QStringLiteral("Bingo Qiv - Registered Card"));
        EXPECT_EQ(shown.text, QStringLiteral("Deal new numbers anyway?"));
        EXPECT_EQ(shown.icon, QMessageBox::Question);
        EXPECT_EQ(shown.buttons, 2);
        EXPECT_TRUE(shown.onTop);
    }
}

// An empty placement ({}) means the box belongs to no cell, so it must open at the top-left of the
// primary screen's available area.
TEST(QtDialogs, AnInputBoxForNothingInParticularOpensAtTheTopLeftAndReturnsTheText)
{
    QtDialogs dialogs;
    // Starts off-screen so that, if the callback never runs, the position check fails rather than
    // passing by chance.
    QPoint corner(-1, -1);
    QString label;
    whenModal([&](QWidget* w) {
        auto* box = qobject_cast<QInputDialog*>(w);
        ASSERT_NE(box, nullptr);
        corner = box->pos();
        // Label and title are joined with "|" so that one comparison checks both.
        label = box->labelText() + "|" + box->windowTitle();
        box->setTextValue(QStringLiteral("1\u00A45"));
        box->accept();
    });
    // The literal is split because a hex escape is greedy: "\xA45" would be read as one escape
    // that takes the 5. Together the pieces are the UTF-8 form of the ¤ set in the field above.
    EXPECT_EQ(dialogs.inputBox("Please enter", "Customize Number", {}), "1\xC2\xA4" "5");
    EXPECT_EQ(corner, QGuiApplication::primaryScreen()->availableGeometry().topLeft());
    EXPECT_EQ(label, QStringLiteral("Please enter|Customize Number"));

    // The field is filled and the box then cancelled: typed text must not leak out of a cancelled
    // box.
    whenModal([](QWidget* w) {
        qobject_cast<QInputDialog*>(w)->setTextValue(QStringLiteral("typed"));
        qobject_cast<QDialog*>(w)->reject();
    });
    EXPECT_EQ(dialogs.inputBox("Please enter", "Customize Number", {}), "") << "cancel answers nothing";
}

// The number box beside the cell it is for, wherever the cell stands, and
// saying which card and column that is, to the eye and to a screen reader.
TEST(QtDialogs, TheNumberBoxOpensBesideItsCellAndSaysWhichItIsFor)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QString prompt = QStringLiteral("Please enter the bingo number you would like to represent in this cell");
    // The three cells: one with room to its right, one 30 px from the area's right edge, so the
    // box must go to its left, and one 30 px from the bottom, so the box must move up.
    const struct {
        const char* name;
        QPoint cell;
    } rows[] = {
        {"room on the right", area.topLeft() + QPoint(300, 200)},
        {"at the right edge", QPoint(area.right() - 30, area.top() + 200)},
        {"at the bottom edge", QPoint(area.left() + 300, area.bottom() - 30)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The positions start at -1 so that a missing label or field fails the order checks; -1 >
        // -1 is false.
        struct {
            QRect frame;
            QString description;
            QString line;
            int lineTop = -1;
            int lineBottom = -1;
            int promptBottom = -1;
            int fieldTop = -1;
            QString title;
        } box;
        whenModal([&](QWidget* w) {
            auto* dialog = qobject_cast<QInputDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            box.frame = dialog->frameGeometry();
            box.description = dialog->accessibleDescription();
            box.title = dialog->windowTitle();
            for (QLabel* label : dialog->findChildren<QLabel*>()) {
                // The line naming the card is found by its object name, the prompt by its text.
                if (label->objectName() == QLatin1String("inputAbout")) {
                    box.line = label->text();
                    box.lineTop = label->geometry().top();
                    box.lineBottom = label->geometry().bottom();
                }
                if (label->text() == prompt)
                    box.promptBottom = label->geometry().bottom();
            }
            // The geometries are in the dialog's own coordinates, so the three tops and bottoms
            // can be compared directly.
            if (auto* field = dialog->findChild<QLineEdit*>())
                box.fieldTop = field->geometry().top();
            dialog->reject();
        });
        // The card's window, whose frame the box's is like.
        QWidget window;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QtDialogs dialogs(&window);
        // A 17 x 17 px cell at the row's point; its placement is passed as x, y, width, height and
        // the text naming it.
        const QRect cell(r.cell, QSize(17, 17));
        dialogs.inputBox(prompt.toStdString(), "Customize Number",
                         {cell.left(), cell.top(), cell.width(), cell.height(), "For card 3, column O"});
        EXPECT_TRUE(area.contains(box.frame));
        EXPECT_FALSE(box.frame.intersects(cell));
        // Beside the cell: at its left or right, a few pixels away.
        const int apart =
            std::min(std::abs(box.frame.left() - cell.right()), std::abs(cell.left() - box.frame.right()));
        EXPECT_LE(apart, 8);
        EXPECT_EQ(box.title, QStringLiteral("Customize Number"));
        EXPECT_EQ(box.description, QStringLiteral("For card 3, column O"));
        EXPECT_EQ(box.line, QStringLiteral("For card 3, column O"));
        // The order from top to bottom must be prompt, then the card line, then the field.
        EXPECT_GT(box.lineTop, box.promptBottom) << "under the prompt";
        EXPECT_LT(box.lineBottom, box.fieldTop) << "above the field";
    }
}

// Names an avatar in the room may take. Were a box to read them as markup, the
// first would load a picture (the box would grow to its height), the second
// would read the endless /dev/zero, the third would become a link.
struct MarkupName {
    const char* why;
    QString name;
};

// The first name points at the test's own 600 px tall picture, so that a box which loaded it would
// grow past the height bound checked later.
std::vector<MarkupName> markupNames(const QString& picture)
{
    return {{"a picture", QStringLiteral("<img src=\"%1\">").arg(picture)},
            {"an endless file", QStringLiteral("<img src=\"/dev/zero\">")},
            {"a link", QStringLiteral("<a href=\"file:///etc/\">Caller</a>")},
            {"an empty tag", QStringLiteral("Caller<i></i>")}};
}

// What a box's own label showed when it came up.
struct ShownLabel {
    // The label's format, its text, and its preferred height, which grows if a picture was loaded.
    Qt::TextFormat format = Qt::AutoText;
    QString text;
    int height = 0;
};

// Returns the first label whose text contains the expected text. If none does, it returns a text
// that cannot equal the asked one, so the EXPECT_EQ fails with a readable message.
ShownLabel shownLabel(QWidget* dialog, const QString& expected)
{
    for (QLabel* label : dialog->findChildren<QLabel*>())
        if (label->text().contains(expected))
            return {label->textFormat(), label->text(), label->sizeHint().height()};
    return {Qt::AutoText, QStringLiteral("<no label shows the text>"), 0};
}

TEST(QtDialogs, EveryBoxShowsANameAsTypedNeverAsMarkup)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString picture = dir.filePath(QStringLiteral("tall.png"));
    // 600 px tall, twice the 300 px height bound at the end of the loop.
    QImage tall(40, 600, QImage::Format_RGB32);
    tall.fill(Qt::red);
    ASSERT_TRUE(tall.save(picture));

    using Ask = std::function<void(QtDialogs&, const std::string&)>;
    // The same text goes through each of the four kinds of box.
    const std::pair<const char*, Ask> boxes[] = {
        {"message", [](QtDialogs& d, const std::string& t) { d.message(t, "Bingo Qiv - Claim Not Sent", MessageIcon::Critical); }},
        {"question", [](QtDialogs& d, const std::string& t) { d.askYesNo(t, "Bingo Qiv - Change Host?"); }},
        {"abort, retry, ignore", [](QtDialogs& d, const std::string& t) { d.askAbortRetryIgnore(t, "Bingo Qiv"); }},
        {"input box", [](QtDialogs& d, const std::string& t) { d.inputBox(t, "Customize Number", {}); }},
    };
    for (const MarkupName& m : markupNames(picture)) {
        // A box that read the endless file would never come back: stop at the first fault.
        if (::testing::Test::HasFailure())
            return;
        for (const auto& [kind, ask] : boxes) {
            SCOPED_TRACE(std::string(kind) + ", " + m.why);
            const QString text = QStringLiteral("Register with ") + m.name + QStringLiteral("?");
            ShownLabel shown;
            // Left empty for the input box, since only a QMessageBox has a text format of its own
            // to check.
            std::optional<Qt::TextFormat> boxFormat;
            whenModal([&](QWidget* w) {
                shown = shownLabel(w, text);
                if (auto* box = qobject_cast<QMessageBox*>(w))
                    boxFormat = box->textFormat();
                // Rejecting closes each of the four boxes, so the text is seen without choosing
                // any answer.
                qobject_cast<QDialog*>(w)->reject();
            });
            QtDialogs dialogs;
            ask(dialogs, text.toStdString());
            EXPECT_EQ(shown.text, text);
            EXPECT_EQ(shown.format, Qt::PlainText);
            if (boxFormat) {
                EXPECT_EQ(*boxFormat, Qt::PlainText);
            }
            EXPECT_LT(shown.height, tall.height() / 2) << "the picture was loaded";
        }
    }
}

// Gives the filter "Qiv (*.Qiv)" and the default suffix "Qiv" that the file-dialog test checks.
FileDialogSettings cardsetSettings(const char* title)
{
    return {title, "Qiv", "Qiv", "*.Qiv"};
}

TEST(QtDialogs, FileDialogsListCardsetsAndAddTheExtension)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QtDialogs dialogs;
    QString title, suffix;
    QStringList filters;
    whenModal([&](QWidget* w) {
        auto* box = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        suffix = box->defaultSuffix();
        filters = box->nameFilters();
        // A name with no extension in the temporary folder; the box must append ".Qiv" through its
        // default suffix.
        box->setDirectory(dir.path());
        box->selectFile(QStringLiteral("mine"));
        static_cast<QDialog*>(box)->accept(); // QFileDialog hides its own accept()
    });
    const std::string saved = dialogs.saveFileName(cardsetSettings("Save Bingo Qiv (Card) Cardset"));
    EXPECT_EQ(title, QStringLiteral("Save Bingo Qiv (Card) Cardset"));
    EXPECT_EQ(suffix, QStringLiteral("Qiv"));
    EXPECT_EQ(filters, QStringList{"Qiv (*.Qiv)"});
    // saveFileName returns the path in the local file-name encoding, so it is decoded back before
    // being compared.
    EXPECT_EQ(QFile::decodeName(QByteArray::fromStdString(saved)), dir.filePath("mine.Qiv"));
}

TEST(QtDialogs, OpenDialogReturnsTheChosenFileAndCancelKeepsTheInitialName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A non-ASCII name checks that the returned path comes back as encodeName's bytes and not as a
    // different encoding.
    const QString path = dir.filePath(QStringLiteral("caf\u00E9.Qiv"));
    QFile file(path);
    // The file must exist for the open dialog to accept it as a choice.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    QtDialogs dialogs;
    whenModal([&](QWidget* w) {
        auto* box = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(box, nullptr);
        box->selectFile(path);
        static_cast<QDialog*>(box)->accept();
    });
    EXPECT_EQ(dialogs.openFileName(cardsetSettings("Open Bingo Qiv (Card) Cardset")),
              QFile::encodeName(path).toStdString());

    whenModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    // On cancel, openFileName returns "*.Qiv", the initial name given in the settings, and not an
    // empty string.
    EXPECT_EQ(dialogs.openFileName(cardsetSettings("Open Bingo Qiv (Card) Cardset")), "*.Qiv");
}

} // namespace
} // namespace bingo
