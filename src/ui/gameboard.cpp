/*
 * Builds and runs the game board window. The constructor lays out a platform note, the notice, the
 * advice row with Next Game, the verdict line, the two game panels over the standings, the called
 * numbers and the host's words, and the preference switches, then shows the presenter's current
 * state. refresh() takes fresh state and alerts from the presenter: sounds for verdicts and screen
 * reader announcements go out whether or not the board is open, while the display, beeps and
 * desktop notifications happen only while it is shown. Opening and closing pass through setOpen,
 * which records the choice, places the window and reports it through openChanged, and each hide
 * writes the board's geometry back to the preferences.
 */
#include "ui/gameboard.h"

#include <QApplication>

#include <algorithm>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QScreen>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

#include "ui/boardlabels.h"
#include "ui/boardpreferences.h"
#include "ui/focusring.h"
#include "ui/gamepanel.h"
#include "ui/namedcombobox.h"
#include "ui/numberboard.h"
#include "ui/standingsgrid.h"
#include "ui/windowplacement.h"

namespace bingo {

namespace {

// The words list's minimum height is set to this many text lines.
constexpr int kWordsShown = 10;
// Pixels between the card's frame and the board's frame when the board is placed beside the card.
constexpr int kGapBesideCard = 8;
// Each colour the board sets comes with its partner, so that the line reads
// the same in a light theme and a dark one.
const QColor kAdviceBack(0xFF, 0xF3, 0xC4);
// Also colours the warning shown when the preferences could not be written.
const QColor kClaimText(0xB7, 0x1C, 0x1C);
const QColor kClaimBack(0xFD, 0xEC, 0xEA);

// The prefix put before a verdict's text, with its text and background colours. Invalid colours
// mean the board's own palette is kept.
struct VerdictLook {
    const char* prefix;
    QColor text;
    QColor back;
};

// How each verdict reads: dark text on a pale ground, whatever the theme.
const VerdictLook& verdictLook(Verdict::Kind kind)
{
    // Function-local statics, so the returned reference stays valid after the call. Every kind
    // other than Good and NotGood, None included, gets the unclear look.
    static const VerdictLook good{"The host: ", QColor(0x1B, 0x5E, 0x20), QColor(0xC8, 0xE6, 0xC9)};
    static const VerdictLook notGood{"The host: ", QColor(0xB7, 0x1C, 0x1C), QColor(0xFF, 0xCD, 0xD2)};
    static const VerdictLook unclear{"The host: ", QColor(), QColor()};
    return kind == Verdict::Kind::Good ? good : kind == Verdict::Kind::NotGood ? notGood : unclear;
}

} // namespace

// Qt::Window makes the board a top-level window even when it has a parent, and the hint keeps it
// above other windows.
GameBoard::GameBoard(BoardPresenter& presenter, BoardPreferences& preferences, GameBoardActions actions,
                     QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), presenter_(presenter), preferences_(preferences),
      actions_(std::move(actions))
{
    setObjectName(QStringLiteral("GameBoard"));
    setWindowTitle(QStringLiteral("Game Board"));

    auto* root = new QVBoxLayout(this);

    // Hidden until setPlatformNote gives it some text.
    platformNote_ = boardLabel(this, "platformNote");
    platformNote_->setWordWrap(true);
    platformNote_->setTextFormat(Qt::PlainText);
    platformNote_->hide();
    root->addWidget(platformNote_);

    notice_ = boardLabel(this, "notice", true);
    notice_->setWordWrap(true);
    root->addWidget(notice_);

    auto* adviceRow = new QHBoxLayout;
    advice_ = boardLabel(this, "advice");
    advice_->setWordWrap(true);
    advice_->setMargin(4);
    setBack(advice_, kAdviceBack, true);
    nextGame_ = new QPushButton(QStringLiteral("Next Game (F2)"), this);
    nextGame_->setObjectName(QStringLiteral("nextGame"));
    connect(nextGame_, &QPushButton::clicked, this, [this] {
        if (actions_.nextGame)
            actions_.nextGame();
    });
    adviceRow->addWidget(advice_, 1);
    adviceRow->addWidget(nextGame_, 0, Qt::AlignVCenter);
    root->addLayout(adviceRow);

    verdict_ = boardLabel(this, "verdict", true);
    verdict_->setWordWrap(true);
    verdict_->setMargin(4);
    verdict_->setAutoFillBackground(true);
    root->addWidget(verdict_);

    auto* middle = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* pictures = new QHBoxLayout;
    // Index 0 holds the bingo panel and index 1 the jackpot panel. picture() and display() use the
    // same mapping. A panel's step callback moves the presenter's selection and then refreshes, so
    // the new picture shows at once.
    for (const Selector which : {Selector::BingoGames, Selector::JackpotGames}) {
        auto* panel = new GamePanel(which == Selector::BingoGames ? "bingo" : "jackpot", [this, which](int by) {
            presenter_.step(which, by);
            refresh();
        }, this);
        panels_[which == Selector::BingoGames ? 0 : 1] = panel;
        pictures->addWidget(panel);
    }
    left->addLayout(pictures);
    standings_ = new StandingsGrid(this);
    left->addWidget(standings_);
    left->addStretch(1);
    middle->addLayout(left);

    auto* right = new QVBoxLayout;
    calls_ = boardLabel(this, "calls", true);
    right->addWidget(calls_);
    numbers_ = new NumberBoard(this);
    numbers_->setObjectName(QStringLiteral("numbers"));
    right->addWidget(numbers_);
    right->addWidget(boardHeading(this, QStringLiteral("The host's words and your claims")));
    words_ = new QListWidget(this);
    words_->setObjectName(QStringLiteral("words"));
    words_->setWordWrap(true);
    words_->setSelectionMode(QAbstractItemView::NoSelection);
    words_->setFocusPolicy(Qt::NoFocus);
    words_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The height fits kWordsShown lines plus the frame. For example, a line spacing of 16 and a
    // frame width of 1 give 16 × 10 + 2 + 4 = 166 pixels.
    words_->setMinimumHeight(words_->fontMetrics().lineSpacing() * kWordsShown + 2 * words_->frameWidth() + 4);
    right->addWidget(words_, 1);
    middle->addLayout(right);
    root->addLayout(middle, 1);

    auto* switches = new QHBoxLayout;
    sound_ = new QCheckBox(QStringLiteral("Sound"), this);
    sound_->setObjectName(QStringLiteral("sound"));
    // Both switches start from the stored preferences. Each toggle writes the preference straight
    // back and updates the warning that shows whether the write failed.
    sound_->setChecked(preferences_.sound());
    connect(sound_, &QCheckBox::toggled, this, [this](bool on) {
        preferences_.setSound(on);
        showPreferencesWritten();
    });
    notifications_ = new QCheckBox(QStringLiteral("Desktop notifications"), this);
    notifications_->setObjectName(QStringLiteral("notifications"));
    notifications_->setChecked(preferences_.notifications());
    connect(notifications_, &QCheckBox::toggled, this, [this](bool on) {
        preferences_.setNotifications(on);
        showPreferencesWritten();
    });
    QLabel* when = boardLabel(this, "");
    when->setText(QStringLiteral("When a card is one call away or a claim goes out:"));
    switches->addWidget(when);
    switches->addWidget(sound_);
    switches->addWidget(notifications_);
    switches->addStretch(1);
    root->addLayout(switches);
    notKept_ = boardLabel(this, "preferencesNotKept");
    notKept_->setWordWrap(true);
    // Red warning text naming the preferences file in the platform's native path form. It is shown
    // only while the preferences report that a write failed.
    QPalette warning = notKept_->palette();
    warning.setColor(QPalette::WindowText, kClaimText);
    notKept_->setPalette(warning);
    notKept_->setText(QStringLiteral("These choices and the board's place could not be saved in %1: "
                                     "they last until the card closes.")
                          .arg(QDir::toNativeSeparators(preferences_.path())));
    notKept_->hide();
    root->addWidget(notKept_);

    startGames_ = new QCheckBox(QStringLiteral("Start each new game for me"), this);
    startGames_->setObjectName(QStringLiteral("startGames"));
    startGames_->setToolTip(QStringLiteral("Runs Next Game by itself once the host names the new game"));
    startGames_->setChecked(preferences_.startGames());
    connect(startGames_, &QCheckBox::toggled, this, [this](bool on) { preferences_.setStartGames(on); });
    root->addWidget(startGames_);

    // How many of the host's calls a screen reader hears, each with what it did to the cards.
    auto* callsRow = new QHBoxLayout;
    QLabel* callsLabel = boardLabel(this, "");
    callsLabel->setText(QStringLiteral("Calls spoken by the screen reader:"));
    callsSpoken_ = new NamedComboBox(callsLabel->text(), this);
    callsSpoken_->setObjectName(QStringLiteral("callsSpoken"));
    // Each item carries its CallsSpoken value as int data, and the item matching the saved
    // preference is made current. If none matches, the first item added stays current.
    for (const auto& [text, calls] : {std::pair{"Every call", CallsSpoken::Every},
                                      std::pair{"Calls that mark a card", CallsSpoken::Marking},
                                      std::pair{"No call", CallsSpoken::None}}) {
        callsSpoken_->addItem(QString::fromLatin1(text), static_cast<int>(calls));
        if (calls == preferences_.callsSpoken())
            callsSpoken_->setCurrentIndex(callsSpoken_->count() - 1);
    }
    // activated fires only on the player's choice, not on setCurrentIndex above, so building the
    // box writes no preference.
    connect(callsSpoken_, &QComboBox::activated, this, [this](int index) {
        preferences_.setCallsSpoken(static_cast<CallsSpoken>(callsSpoken_->itemData(index).toInt()));
        showPreferencesWritten();
    });
    callsLabel->setBuddy(callsSpoken_);
    callsRow->addWidget(callsLabel);
    callsRow->addWidget(callsSpoken_);
    callsRow->addStretch(1);
    root->addLayout(callsRow);

    // Ctrl+G and Escape both close the board through closeFromInside, which hands activation back
    // to the card.
    for (const QKeySequence& key : {QKeySequence(Qt::CTRL | Qt::Key_G), QKeySequence(Qt::Key_Escape)})
        connect(new QShortcut(key, this), &QShortcut::activated, this, &GameBoard::closeFromInside);

    new FocusRing(this);
    // Fills the board from the presenter's state without sounding or announcing anything.
    display(presenter_.state());
}

// A hidden board already saved its geometry in hideEvent, so only a board still shown saves it
// here.
GameBoard::~GameBoard()
{
    if (isVisible())
        preferences_.setGeometry(saveGeometry());
}

PatternView* GameBoard::picture(Selector which) const
{
    return panels_[which == Selector::BingoGames ? 0 : 1]->picture();
}

void GameBoard::refresh()
{
    std::vector<BoardAlert> alerts = presenter_.refresh();
    // Runs before the visibility check, so verdict sounds and announcements reach the player even
    // while the board is closed.
    tellEverywhere(alerts, preferences_, actions_);
    // The rest only while the board is open.
    if (!isVisible())
        return;
    display(presenter_.state());
    // Alerts meant only to be spoken are dropped here, so they neither beep nor raise a
    // notification.
    std::erase_if(alerts, [](const BoardAlert& a) { return a.onlySpoken(); });
    sound(alerts);
}

void GameBoard::tellEverywhere(const std::vector<BoardAlert>& alerts, const BoardPreferences& preferences,
                               const GameBoardActions& actions)
{
    // Reads the sound preference rather than the checkbox. This lets it work while the board is
    // closed.
    for (const BoardAlert& a : alerts)
        if (a.verdict != Verdict::Kind::None && preferences.sound() && actions.verdictSound)
            actions.verdictSound(a.verdict);
    // One announcement: a screen reader cuts one short with the next.
    QString said;
    // Joins the spoken alerts into a single announcement. For example, "Card 1 is one away" and
    // "Claim sent." become "Card 1 is one away. Claim sent.". After text ending in '.', '!' or
    // '?', only a space is added.
    for (const BoardAlert& a : alerts) {
        if (!spokenUnder(a, preferences.callsSpoken()))
            continue;
        if (!said.isEmpty())
            said += QString::fromLatin1(said.endsWith(u'.') || said.endsWith(u'!') || said.endsWith(u'?') ? " " : ". ");
        said += fromCard(a.text);
    }
    if (!said.isEmpty() && actions.announce)
        actions.announce(said);
}

void GameBoard::display(const BoardState& state)
{
    notice_->setText(fromCard(state.notice));
    advice_->setText(fromCard(state.advice));
    advice_->setVisible(!state.advice.empty());
    nextGame_->setVisible(state.offerNextGame);
    showVerdict(state.verdict);

    panels_[0]->display(state.bingo);
    panels_[1]->display(state.jackpot);
    standings_->display(state.standings);

    QString calls = QStringLiteral("Numbers called this game: %1").arg(state.calls.count);
    // A last call of 0 means nothing has been called. The letter comes from (last − 1) / 15: 1–15
    // give B, 47 gives 46 / 15 = 3, which is G, and 75 gives 4, which is O.
    if (state.calls.last)
        calls += QStringLiteral(", last %1 %2").arg(QLatin1Char("BINGO"[(state.calls.last - 1) / 15])).arg(state.calls.last);
    calls_->setText(calls);
    numbers_->setCalls(state.calls.called, state.calls.last);

    // The list is rebuilt on every display. Claim lines are bold in the claim colours, and it
    // scrolls to the bottom so the newest line is in view.
    words_->clear();
    for (const TimedLine& w : state.words) {
        auto* item = new QListWidgetItem(fromCard(w.time) + QStringLiteral("  ") + fromCard(w.text), words_);
        if (w.claim) {
            QFont f = item->font();
            f.setBold(true);
            item->setFont(f);
            item->setForeground(kClaimText);
            item->setBackground(kClaimBack);
        }
    }
    words_->scrollToBottom();
}

void GameBoard::showVerdict(const Verdict& verdict)
{
    verdict_->setVisible(verdict.kind != Verdict::Kind::None);
    const auto& [prefix, text, back] = verdictLook(verdict.kind);
    verdict_->setText(QString::fromLatin1(prefix) + fromCard(verdict.text));
    // Text and background together, so that the line reads in a light theme and a dark one.
    QPalette p = palette();
    // Starting from the board's palette means a verdict without its own colours also clears the
    // colours left by an earlier one.
    if (verdict.kind == Verdict::Kind::Good || verdict.kind == Verdict::Kind::NotGood) {
        p.setColor(QPalette::WindowText, text);
        p.setColor(QPalette::Window, back);
    }
    verdict_->setPalette(p);
}

void GameBoard::sound(const std::vector<BoardAlert>& alerts)
{
    // A verdict has its own sound, made in refresh().
    const bool other = std::any_of(alerts.begin(), alerts.end(),
                                   [](const BoardAlert& a) { return a.verdict == Verdict::Kind::None; });
    if (alerts.empty())
        return;
    if (other && sound_->isChecked() && actions_.beep)
        actions_.beep();
    // Without a programActive action, any active window of this application counts as active.
    const bool active = actions_.programActive ? actions_.programActive() : QApplication::activeWindow() != nullptr;
    // Notifies only while the program is not active. The first alert's text becomes the summary
    // and the rest become the body, one per line. The early return for an empty list makes
    // takeFirst safe here.
    if (notifications_->isChecked() && !active && actions_.notify) {
        QStringList lines;
        // A claim going out, or the host's verdict on one, is news; a card one call away is worth a glance.
        auto urgency = DesktopNotifier::Urgency::Low;
        for (const BoardAlert& a : alerts) {
            lines << fromCard(a.text);
            if (a.kind != BoardAlert::Kind::OneAway)
                urgency = DesktopNotifier::Urgency::Normal;
        }
        const QString summary = lines.takeFirst();
        actions_.notify(summary, lines.join(QLatin1Char('\n')), urgency);
    }
}

void GameBoard::showPreferencesWritten() { notKept_->setVisible(preferences_.writeFailed()); }

// Returns early when the board is already open or closed as asked, so the preference and
// openChanged are not repeated. When opening, place comes before show so the board appears in
// place, and refresh comes after show because refresh displays only while visible.
void GameBoard::setOpen(bool open)
{
    if (open == isVisible())
        return;
    preferences_.setOpen(open);
    showPreferencesWritten();
    if (open) {
        place();
        QWidget::show();
        raise();
        refresh();
    } else {
        hide();
    }
    if (actions_.openChanged)
        actions_.openChanged(open);
}

// Also raises and activates a board that was already open.
void GameBoard::goTo()
{
    setOpen(true);
    raise();
    activateWindow();
}

void GameBoard::closeFromInside()
{
    setOpen(false);
    if (anchor_)
        anchor_->activateWindow();
}

// Unlike setOpen, this writes no preference, since the board being open is what the preference
// already records.
void GameBoard::restore()
{
    if (!preferences_.open())
        return;
    place();
    QWidget::show();
    refresh();
    if (actions_.openChanged)
        actions_.openChanged(true);
}

void GameBoard::setPlatformNote(const QString& note)
{
    platformNote_->setText(note);
    platformNote_->setVisible(!note.isEmpty());
}

void GameBoard::place()
{
    // Where the player left it, while that place is still wholly on a screen;
    // a screen unplugged since, or a smaller one, would leave it out of reach.
    const QByteArray saved = preferences_.geometry();
    const std::optional<QRect> frame = savedFrame(saved);
    // The saved place is used only when the record parses, lies wholly on a current screen, and
    // restoreGeometry accepts it. Otherwise the board goes beside the card. Without a card or a
    // screen for it, the board stays where it is.
    if (frame && wholeOnAScreen(*frame, availableAreas()) && restoreGeometry(saved))
        return;
    if (!anchor_ || !anchor_->screen())
        return;
    // Gives the board its layout's size before that size is used.
    adjustSize();
    // Not shown yet, the board has no frame of its own: the card's stands in for it.
    const QSize frameMargins = anchor_->frameGeometry().size() - anchor_->geometry().size();
    move(placeBeside(anchor_->frameGeometry(), size() + frameMargins, anchor_->screen()->availableGeometry(),
                     kGapBesideCard));
}

void GameBoard::closeEvent(QCloseEvent* event)
{
    // Closing the board only hides it; the card goes on.
    event->ignore();
    setOpen(false);
}

void GameBoard::hideEvent(QHideEvent* event)
{
    // Every hide writes the current geometry, then shows whether that write failed.
    preferences_.setGeometry(saveGeometry());
    showPreferencesWritten();
    QWidget::hideEvent(event);
}

} // namespace bingo
