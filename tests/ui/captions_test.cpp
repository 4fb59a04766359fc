// Every caption of the main window and the setup dialog fits its control in
// the fonts this process resolves: no letter is cut off, no control moved.
// CTest runs it once per font set a Debian desktop may have, each time with a
// font configuration that offers that set alone (FONTCONFIG_FILE), and names
// the family every control must then resolve to in BINGO_FONT_FAMILY.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

#include "model/cardmodel.h"
#include "support/fakes.h"
#include "support/qtfiles.h"
#include "support/wiredcard.h"
#include "ui/card/cardwidget.h"
#include "ui/controls/fittedfont.h"
#include "ui/card/form1.h"
#include "ui/setup/optns.h"
#include "ui/controls/tallbutton.h"
#include "support/cardmodellayout.h"

namespace bingo::test {
namespace {

// What a caption needs and what its control gives it, both in pixels, with the
// control's own font as this machine resolves it.
struct Fit {
    std::string what;
    QSize needed;
    QSize room;
};

std::string describe(const std::vector<Fit>& misfits)
{
    std::string s;
    for (const Fit& f : misfits)
        s += "\n  " + f.what + ": needs " + std::to_string(f.needed.width()) + "x" +
             std::to_string(f.needed.height()) + ", has " + std::to_string(f.room.width()) + "x" +
             std::to_string(f.room.height());
    return s;
}

std::string name(const QWidget* w, const QString& caption)
{
    return w->objectName().toStdString() + " \"" + caption.toStdString() + "\" in " +
           QFontInfo(w->font()).family().toStdString() + " " + std::to_string(QFontInfo(w->font()).pointSizeF()) +
           "pt";
}

// Where a text field clips its text: inside its frame, two pixels in at the sides.
QRect textFieldArea(const QLineEdit* edit)
{
    QStyleOptionFrame panel;
    panel.initFrom(edit);
    panel.rect = edit->rect();
    panel.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, edit) : 0;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &panel, edit);
    return contents.marginsRemoved(edit->textMargins()).adjusted(2, 0, -2, 0);
}

// Where a text is drawn, in the client area; `place` names the room it has.
struct Drawn {
    std::string place;
    std::string what;
    QRect at;
};

class Measure {
public:
    std::vector<Fit> misfits;
    int measured = 0;
    // Set, each text measured on a widget inside it is kept in `drawn`.
    const QWidget* client = nullptr;
    std::vector<Drawn> drawn;

    // `on` holds `room` (in its coordinates); `place` names the room, by default after `on`.
    void text(const QString& what, const QFont& font, const QString& caption, const QRect& room, int flags = 0,
              const QWidget* on = nullptr, const std::string& place = {})
    {
        ++measured;
        const QRect needed = QFontMetrics(font).boundingRect(room, flags, caption);
        if (needed.width() > room.width() || needed.height() > room.height())
            misfits.push_back({what.toStdString(), needed.size(), room.size()});
        if (on && client && !caption.isEmpty())
            drawn.push_back({place.empty() ? on->objectName().toStdString() : place, what.toStdString(),
                             needed.translated(on->mapTo(client, QPoint()))});
    }

    // A control as it shows its caption now.
    void control(QWidget* w)
    {
        if (auto* tall = qobject_cast<TallButton*>(w)) {
            // Letter under letter, each in an equal share of the height inside the frame.
            const QString caption = tall->text();
            const int frame = tall->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, tall);
            const QRect letter(0, 0, tall->width() - 2 * frame, (tall->height() - 4) / int(caption.size()));
            for (const QChar c : caption)
                text(QString::fromStdString(name(w, c)), tall->font(), c, letter);
            // The letters share the button's height, inside its frame at the sides.
            if (client)
                drawn.push_back({w->objectName().toStdString(), name(w, caption),
                                 QRect(tall->mapTo(client, QPoint(frame, 0)), QSize(letter.width(), tall->height()))});
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.rect = button->rect();
            if (button->isDefault())
                option.features |= QStyleOptionButton::DefaultButton;
            const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            text(QString::fromStdString(name(w, button->text())), button->font(), button->text(), room, 0, w);
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
            text(QString::fromStdString(name(w, label->text())), label->font(), label->text(),
                 label->contentsRect(), flags, w);
        } else if (auto* box = qobject_cast<QComboBox*>(w)) {
            text(QString::fromStdString(name(w, box->currentText())), box->lineEdit()->font(), box->currentText(),
                 textFieldArea(box->lineEdit()), 0, box->lineEdit(), w->objectName().toStdString());
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            text(QString::fromStdString(name(w, edit->text())), edit->font(), edit->text(), textFieldArea(edit), 0, w);
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            // The title stands in the top edge of the frame, indented at both ends.
            const int indent = group->style()->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, group);
            text(QString::fromStdString(name(w, group->title())), group->font(), group->title(),
                 group->rect().adjusted(indent, 0, -indent, 0));
        } else {
            ADD_FAILURE() << "no way to measure " << w->objectName().toStdString();
        }
    }
};

// BINGO_FONT_FAMILY names the family every control resolves to; unset, any.
void expectFamily(const QWidget* w)
{
    const QString wanted = qEnvironmentVariable("BINGO_FONT_FAMILY");
    if (wanted.isEmpty())
        return;
    // Never a typewriter face: a family that offers only that resolves wrongly.
    EXPECT_TRUE(QFontInfo(w->font()).family().startsWith(wanted) && !QFontInfo(w->font()).fixedPitch())
        << w->objectName().toStdString() << " resolves to " << QFontInfo(w->font()).family().toStdString()
        << ", not to " << wanted.toStdString() << " (FONTCONFIG_FILE=" << qgetenv("FONTCONFIG_FILE").toStdString()
        << "; is the font package installed? scripts/install-deps)";
}

class CaptionsTest : public ::testing::Test {
protected:
    ScopedConfigHome home;
    FakeLibrary library;
    FakeDialogs dialogs;
    FixedClock clock;
    WiredCard wired{library, clock};
    CardModel& model = wired.model;
    Form1 form{model, dialogs, {}};
    Measure measure;

    CaptionsTest()
    {
        form.fillSelectors();
        cardsOf(model).dealAll();
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    // Measures every caption of the main window, each control through all the
    // captions it may show, and the widest numbers and the letters of every card.
    void measureMainWindow()
    {
        for (const char* name : {"Command1", "Command2", "Label2", "Label3", "Label4", "Command12", "Command14"}) {
            expectFamily(control(name));
            measure.control(control(name));
        }
        for (const bool on : {false, true}) {
            model.status().setAutomarkOn(on);
            measure.control(control("Command3"));
        }
        model.status().setHostName(kHostUnknown);
        measure.control(control("hostnametextbox"));

        // The size buttons through all their captions.
        for (const char* click : {"Command12", "Command14", "Command14", "Command12"}) {
            control<QAbstractButton>(click)->click();
            measure.control(control("Command12"));
            measure.control(control("Command14"));
        }

        for (const char* selector : {"bingogames", "jackpotgames"}) {
            auto* box = control<QComboBox>(selector);
            expectFamily(box);
            QStringList texts{QString::fromLatin1(kSelectGame.data(), qsizetype(kSelectGame.size()))};
            for (int i = 0; i < box->count(); ++i)
                texts << box->itemText(i);
            for (const QString& text : texts) {
                model.status().setSelectorText(selector == std::string("bingogames") ? Selector::BingoGames
                                                                                     : Selector::JackpotGames,
                                               text.toStdString());
                measure.control(box);
            }
        }

        for (int card = 1; card <= kCardCount; ++card) {
            auto* label = control<QLabel>(("card" + std::to_string(card) + "reg").c_str());
            for (const char* caption : {kUnregisteredCaption, kRegisteredCaption, kRecoveredCaption}) {
                cardsOf(model).setRegistration(card, caption);
                measure.control(label);
            }
            // The widest numbers a cell shows, and the letters over the columns.
            const CardWidget* cards = form.cardWidget(card);
            for (int cell = 1; cell <= kCellCount; ++cell)
                for (const char* number : {"88", "75", "99"})
                    measure.text(QStringLiteral("card %1 cell %2 \"%3\"").arg(card).arg(cell).arg(number),
                                 cards->numberFont(), QString::fromLatin1(number),
                                 CardWidget::textRect(cards->cellRect(cell)), int(cards->alignment(cell)), cards,
                                 "card " + std::to_string(card) + " cell " + std::to_string(cell));
            for (int column = 0; column < 5; ++column)
                measure.text(QStringLiteral("card %1 letter %2").arg(card).arg(column), cards->letterFont(),
                             QString(QLatin1Char("BINGO"[column])), cards->letterRect(column), Qt::AlignCenter, cards,
                             "card " + std::to_string(card) + " letter " + std::to_string(column));
        }
    }

    template <typename T = QWidget> T* control(const char* name)
    {
        T* found = form.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
};

TEST_F(CaptionsTest, EveryCaptionOfTheMainWindowFits)
{
    measureMainWindow();
    EXPECT_GT(measure.measured, 900);
    EXPECT_TRUE(measure.misfits.empty()) << measure.misfits.size() << " captions do not fit:"
                                         << describe(measure.misfits);
}

// No text of the main window runs into another's room or out of the window,
// at whatever scale the toolkit draws it (CTest runs this at each card size).
TEST_F(CaptionsTest, NoTextOfTheMainWindowOverlapsAnotherOrLeavesTheWindow)
{
    measure.client = form.client();
    measureMainWindow();
    ASSERT_GT(measure.drawn.size(), 850u);
    const QRect window(0, 0, Form1::kClientWidth, Form1::kThreeRowsHeight);
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < measure.drawn.size(); ++i) {
        const Drawn& a = measure.drawn[i];
        if (!window.contains(a.at))
            faults.push_back(a.what + " leaves the window");
        for (std::size_t j = i + 1; j < measure.drawn.size(); ++j) {
            const Drawn& b = measure.drawn[j];
            if (a.place != b.place && a.at.intersects(b.at))
                faults.push_back(a.what + " overlaps " + b.what);
        }
    }
    std::string listed;
    for (std::size_t i = 0; i < std::min<std::size_t>(faults.size(), 20); ++i)
        listed += "\n  " + faults[i];
    EXPECT_TRUE(faults.empty()) << faults.size() << " texts out of place:" << listed;
}

// The toolkit draws the whole window at the scale it was started with: every
// pixel of its layout becomes as many on the screen, the same way across.
TEST_F(CaptionsTest, TheWholeWindowIsDrawnAtTheToolkitsScale)
{
    const double scale = qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble() : 1.0;
    EXPECT_DOUBLE_EQ(form.devicePixelRatioF(), scale);
    const QImage drawn = form.grab().toImage();
    EXPECT_EQ(drawn.size(), QSize(qRound(form.width() * scale), qRound(form.height() * scale)));
    EXPECT_EQ(form.client()->size(), QSize(Form1::kClientWidth, Form1::kOneRowHeight)) << "the layout is as laid out";
}

TEST_F(CaptionsTest, EveryCaptionOfTheSetupDialogFits)
{
    Optns dialog(dialogs, {});
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.Text1()->setText(QStringLiteral("2500"));
    int controls = 0;
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        if (!w->isVisible() || w->objectName().isEmpty())
            continue;
        expectFamily(w);
        measure.control(w);
        ++controls;
    }
    EXPECT_EQ(controls, 16) << "a frame, eleven labels, the field and three buttons";
    EXPECT_TRUE(measure.misfits.empty()) << measure.misfits.size() << " captions do not fit:"
                                         << describe(measure.misfits);
}

// A caption is shrunk no further than it must be: the size chosen fits, and
// the next step up (a quarter point) does not, unless the caption fits as it is.
TEST(FittedFont, TakesTheLargestStepThatFits)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(12);
    const struct {
        const char* caption;
        QSize room;
    } rows[] = {{"Fits as it is", {400, 40}}, {"A long caption to shrink", {90, 30}},
                {"Shrunk a little", {95, 30}}, {"Never fits at any size at all", {4, 4}}};
    for (const auto& row : rows) {
        const QStringList captions{QString::fromLatin1(row.caption)};
        const QFont fitted = fittedFont(font, captions, row.room);
        const auto needed = [&](const QFont& f) {
            return QFontMetricsF(f).boundingRect(QRectF(QPointF(), QSizeF(row.room)), 0, captions[0]);
        };
        if (row.room.width() < 10) {
            EXPECT_EQ(fitted.pointSizeF(), 5.0) << "the smallest step, where nothing fits";
            continue;
        }
        EXPECT_LE(needed(fitted).width(), row.room.width() + 0.01) << row.caption;
        if (fitted.pointSizeF() < 12) {
            QFont larger = fitted;
            larger.setPointSizeF(fitted.pointSizeF() + 0.25);
            EXPECT_GT(needed(larger).width(), row.room.width() + 0.01) << row.caption << " at " << fitted.pointSizeF();
        }
    }
}

} // namespace
} // namespace bingo::test
