#include "ui/board/gameboard.h"

#include <QAccessible>
#include <QApplication>

#include <algorithm>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QHBoxLayout>
#include <QLabel>
#include <QFocusEvent>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

#include "ui/board/boardlabels.h"
#include "ui/board/boardpreferences.h"
#include "ui/controls/focusring.h"
#include "ui/board/gamepanel.h"
#include "ui/controls/namedcombobox.h"
#include "ui/board/numberboard.h"
#include "ui/board/standingsgrid.h"
#include "ui/desktop/windowplacement.h"

namespace bingo {

namespace {

constexpr int kWordsShown = 10;    // the host's lines in view at the board's own size
constexpr int kWordsAtLeast = 3;   // and the fewest, when the lines above the words take room
constexpr int kStandingsAtLeast = 5; // lines of the standings in view at the fewest; the rest scroll
constexpr int kVerdictLines = 3;   // a longer verdict is cut short; the words hold the whole line
constexpr int kGapBesideCard = 8;
// Each colour the board sets comes with its partner, so that the line reads
// the same in a light theme and a dark one.
const QColor kAdviceBack(0xFF, 0xF3, 0xC4);
const QColor kClaimText(0xB7, 0x1C, 0x1C);
const QColor kClaimBack(0xFD, 0xEC, 0xEA);

struct VerdictLook {
    const char* prefix;
    QColor text;
    QColor back;
};

// How each verdict reads: dark text on a pale ground, whatever the theme.
const VerdictLook& verdictLook(Verdict::Kind kind)
{
    static const VerdictLook good{"The host: ", QColor(0x1B, 0x5E, 0x20), QColor(0xC8, 0xE6, 0xC9)};
    static const VerdictLook notGood{"The host: ", QColor(0xB7, 0x1C, 0x1C), QColor(0xFF, 0xCD, 0xD2)};
    static const VerdictLook unclear{"The host: ", QColor(), QColor()};
    return kind == Verdict::Kind::Good ? good : kind == Verdict::Kind::NotGood ? notGood : unclear;
}

// Whether the platform lets the program place its windows: a native Wayland
// client can neither place them nor learn where they are.
bool placesWindows() { return !QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

// Forgets the sizes the layout and every layout and widget in it worked out,
// which a change to a widget inside a nested layout leaves standing.
void forgetSizes(QLayoutItem* item)
{
    item->invalidate();
    if (QLayout* layout = item->layout())
        for (int i = 0; QLayoutItem* child = layout->itemAt(i); ++i)
            forgetSizes(child);
}

// The standings' scroll area: it asks for the room of the standings it holds
// now (a plain scroll area keeps asking for those it first held) and room for
// its scroll bar beside them.
class StandingsArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override
    {
        const QSize inside = widget() ? widget()->sizeHint() : QSize(0, 0);
        return {inside.width() + verticalScrollBar()->sizeHint().width(), inside.height()};
    }
};

// The words list's height for `lines` of the host's words.
int wordsHeight(const QListWidget* words, int lines)
{
    return words->fontMetrics().lineSpacing() * lines + 2 * words->frameWidth() + 4;
}

// The host's words: the list asks for its usual lines of them, in any font.
// Reached by the keyboard, it starts on the newest line. Its current line is
// set only then: a list tells assistive tools of each new current line as a
// move of the focus, which a line arriving must never be.
class WordsList : public QListWidget {
public:
    using QListWidget::QListWidget;
    QSize sizeHint() const override { return {QListWidget::sizeHint().width(), wordsHeight(this, kWordsShown)}; }

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        const Qt::FocusReason reason = event->reason();
        if (count() > 0 &&
            (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason))
            setCurrentRow(count() - 1);
        QListWidget::focusInEvent(event);
        // The toolkit tells of the list's focus after this, which a screen
        // reader takes as the focus leaving the line: the line is told of again after it.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!hasFocus() || currentRow() < 0 || !QAccessible::isActive())
                    return;
                QAccessibleEvent focus(this, QAccessible::Focus);
                focus.setChild(currentRow());
                QAccessible::updateAccessibility(&focus);
            },
            Qt::QueuedConnection);
    }
};

} // namespace

GameBoard::GameBoard(BoardPresenter& presenter, BoardPreferences& preferences, GameBoardActions actions,
                     QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), presenter_(presenter), preferences_(preferences),
      actions_(std::move(actions))
{
    setObjectName(QStringLiteral("GameBoard"));
    setWindowTitle(QStringLiteral("Game Board"));

    auto* root = new QVBoxLayout(this);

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
    verdict_->setMaximumHeight(kVerdictLines * verdict_->fontMetrics().lineSpacing() + 2 * verdict_->margin());
    root->addWidget(verdict_);

    middle_ = new QBoxLayout(QBoxLayout::LeftToRight);
    auto* left = new QVBoxLayout;
    auto* pictures = new QHBoxLayout;
    for (const Selector which : {Selector::BingoGames, Selector::JackpotGames}) {
        auto* panel = new GamePanel(which == Selector::BingoGames ? "bingo" : "jackpot", [this, which](int by) {
            presenter_.step(which, by);
            refresh();
        }, this);
        panels_[which == Selector::BingoGames ? 0 : 1] = panel;
        pictures->addWidget(panel);
    }
    left->addLayout(pictures);
    // Ten cards a call away take more lines than the board has: they scroll.
    auto* standingsArea = new StandingsArea(this);
    standingsArea->setObjectName(QStringLiteral("standingsArea"));
    standingsArea->setFrameShape(QFrame::NoFrame);
    standingsArea->setWidgetResizable(true);
    // The standings themselves take the focus, not the area they scroll in.
    standingsArea->setFocusPolicy(Qt::NoFocus);
    standingsArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    standings_ = new StandingsGrid;
    standingsArea->setWidget(standings_);
    standingsArea->setMinimumHeight(kStandingsAtLeast * fontMetrics().lineSpacing());
    standingsArea_ = standingsArea;
    left->addWidget(standingsArea, 1);
    middle_->addLayout(left);

    auto* right = new QVBoxLayout;
    calls_ = boardLabel(this, "calls", true);
    right->addWidget(calls_);
    numbers_ = new NumberBoard(this);
    numbers_->setObjectName(QStringLiteral("numbers"));
    right->addWidget(numbers_);
    right->addWidget(boardHeading(this, QStringLiteral("The host's words and your claims")));
    words_ = new WordsList(this);
    words_->setObjectName(QStringLiteral("words"));
    words_->setAccessibleName(QStringLiteral("The host's words and your claims"));
    words_->setWordWrap(true);
    words_->setSelectionMode(QAbstractItemView::NoSelection);
    words_->setFocusPolicy(Qt::NoFocus);
    words_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    words_->setMinimumHeight(wordsHeight(words_, kWordsAtLeast));
    right->addWidget(words_, 1);
    // The words take the room to spare, in either form.
    middle_->addLayout(right, 1);
    root->addLayout(middle_, 1);

    switches_ = new QBoxLayout(QBoxLayout::LeftToRight);
    auto* switches = new QHBoxLayout;
    sound_ = new QCheckBox(QStringLiteral("Sound"), this);
    sound_->setObjectName(QStringLiteral("sound"));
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
    switches_->addWidget(when);
    switches->addWidget(sound_);
    switches->addWidget(notifications_);
    switches->addStretch(1);
    switches_->addLayout(switches, 1);
    root->addLayout(switches_);
    notKept_ = boardLabel(this, "preferencesNotKept");
    notKept_->setWordWrap(true);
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
    for (const auto& [text, calls] : {std::pair{"Every call", CallsSpoken::Every},
                                      std::pair{"Calls that mark a card", CallsSpoken::Marking},
                                      std::pair{"No call", CallsSpoken::None}}) {
        callsSpoken_->addItem(QString::fromLatin1(text), static_cast<int>(calls));
        if (calls == preferences_.callsSpoken())
            callsSpoken_->setCurrentIndex(callsSpoken_->count() - 1);
    }
    connect(callsSpoken_, &QComboBox::activated, this, [this](int index) {
        preferences_.setCallsSpoken(static_cast<CallsSpoken>(callsSpoken_->itemData(index).toInt()));
        showPreferencesWritten();
    });
    callsLabel->setBuddy(callsSpoken_);
    callsRow->addWidget(callsLabel);
    callsRow->addWidget(callsSpoken_);
    callsRow->addStretch(1);
    root->addLayout(callsRow);

    // The keyboard reads the board in the order a player needs it: the game
    // and what to do, the verdict, Next Game, the cards' standings, the calls,
    // the pictures, the host's words, then the switches. Each line of words
    // is a stop of its own, said whole where Tab reaches it.
    for (QLabel* line : {platformNote_, notice_, advice_, verdict_})
        line->setFocusPolicy(Qt::TabFocus);
    words_->setFocusPolicy(Qt::TabFocus);
    std::vector<QWidget*> order{platformNote_, notice_, advice_, verdict_, nextGame_, standings_, numbers_};
    for (const GamePanel* panel : panels_)
        for (QWidget* stop : panel->tabStops())
            order.push_back(stop);
    order.insert(order.end(), {words_, sound_, notifications_, startGames_, callsSpoken_});
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    for (const QKeySequence& key : {QKeySequence(Qt::CTRL | Qt::Key_G), QKeySequence(Qt::Key_Escape)})
        connect(new QShortcut(key, this), &QShortcut::activated, this, &GameBoard::closeFromInside);

    new FocusRing(this);
    display(presenter_.state());
}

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
    tellEverywhere(alerts, preferences_, actions_);
    // The rest only while the board is open.
    if (!isVisible())
        return;
    display(presenter_.state());
    std::erase_if(alerts, [](const BoardAlert& a) { return a.onlySpoken(); });
    sound(alerts);
}

void GameBoard::tellEverywhere(const std::vector<BoardAlert>& alerts, const BoardPreferences& preferences,
                               const GameBoardActions& actions)
{
    for (const BoardAlert& a : alerts)
        if (a.verdict != Verdict::Kind::None && preferences.sound() && actions.verdictSound)
            actions.verdictSound(a.verdict);
    // One announcement: a screen reader cuts one short with the next.
    QString said;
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
    // The area's own size follows the standings it holds.
    standingsArea_->updateGeometry();

    QString calls = QStringLiteral("Numbers called this game: %1").arg(state.calls.count);
    if (state.calls.last)
        calls += QStringLiteral(", last %1 %2").arg(QLatin1Char("BINGO"[(state.calls.last - 1) / 15])).arg(state.calls.last);
    calls_->setText(calls);
    numbers_->setCalls(state.calls.called, state.calls.last);

    showWords(state.words);
}

void GameBoard::showWords(const std::vector<TimedLine>& words)
{
    // The lines move up as new ones come: the lines still shown stay the
    // same items, so a screen reader reading them keeps its place. Only
    // when nothing is left in common is the list made afresh.
    const auto lineOf = [](const TimedLine& w) { return fromCard(w.time) + QStringLiteral("  ") + fromCard(w.text); };
    const auto same = [&](int item, const TimedLine& w) {
        const QListWidgetItem* shown = words_->item(item);
        return shown->text() == lineOf(w) && shown->data(Qt::UserRole).toBool() == w.claim;
    };
    const int before = words_->count();
    const int now = static_cast<int>(words.size());
    int kept = std::min(before, now);
    for (; kept > 0; --kept) {
        bool overlap = true;
        for (int i = 0; i < kept && overlap; ++i)
            overlap = same(before - kept + i, words[static_cast<std::size_t>(i)]);
        if (overlap)
            break;
    }
    if (kept == before && kept == now)
        return;
    for (int i = 0; i < before - kept; ++i)
        delete words_->takeItem(0);
    for (auto w = words.begin() + kept; w != words.end(); ++w) {
        auto* item = new QListWidgetItem(lineOf(*w), words_);
        item->setData(Qt::UserRole, w->claim);
        if (w->claim) {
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
    const bool active = actions_.programActive ? actions_.programActive() : QApplication::activeWindow() != nullptr;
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

void GameBoard::setOpen(bool open)
{
    if (open == isVisible())
        return;
    preferences_.setOpen(open);
    showPreferencesWritten();
    if (open) {
        openNow();
        raise();
    } else {
        hide();
    }
    if (actions_.openChanged)
        actions_.openChanged(open);
}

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

void GameBoard::openNow()
{
    // As refresh() does, but what the board shows is in place before it is
    // placed, so that it is placed at the size that takes.
    const std::vector<BoardAlert> alerts = presenter_.refresh();
    tellEverywhere(alerts, preferences_, actions_);
    display(presenter_.state());
    place();
    QWidget::show();
    sound(alerts);
}

void GameBoard::restore()
{
    if (!preferences_.open())
        return;
    openNow();
    if (actions_.openChanged)
        actions_.openChanged(true);
}

void GameBoard::setPlatformNote(const QString& note)
{
    platformNote_->setText(note);
    platformNote_->setVisible(!note.isEmpty());
}

void GameBoard::setAnchor(QWidget* anchor)
{
    if (anchor_)
        anchor_->removeEventFilter(this);
    anchor_ = anchor;
    if (anchor_)
        anchor_->installEventFilter(this);
}

bool GameBoard::eventFilter(QObject* watched, QEvent* event)
{
    // The card grown or moved over the open board: the board goes aside, the
    // card stays where the player put it. Anywhere else the board stays put.
    const bool moved = event->type() == QEvent::Move || event->type() == QEvent::Resize;
    if (moved && watched == anchor_ && isVisible() && placesWindows() &&
        frameGeometry().intersects(anchor_->frameGeometry())) {
        updateSizes();
        placeBesideCard(size());
    }
    return QWidget::eventFilter(watched, event);
}

void GameBoard::setForm(BoardForm form)
{
    if (form == form_)
        return;
    form_ = form;
    const bool compact = form == BoardForm::Compact;
    // Compact: one column, the calls and the words below the pictures and standings.
    middle_->setDirection(compact ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    switches_->setDirection(compact ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    numbers_->setCompact(compact);
    standings_->setCompact(compact);
    standingsArea_->setMinimumWidth(standingsArea_->sizeHint().width());
}

GameBoard::FormSizes GameBoard::measure(BoardForm form)
{
    const BoardForm shown = form_;
    setForm(form);
    QLayout* root = layout();
    const auto heightAt = [root](int width) {
        return root->hasHeightForWidth() ? root->totalHeightForWidth(width) : root->totalSizeHint().height();
    };
    forgetSizes(root);
    // The least: the standings and the words at their fewest lines.
    const int standingsAtLeast = standingsArea_->minimumHeight();
    standingsArea_->setFixedHeight(standingsAtLeast);
    words_->setFixedHeight(wordsHeight(words_, kWordsAtLeast));
    forgetSizes(root);
    const int leastWidth = root->totalMinimumSize().width();
    const QSize minimum(leastWidth, heightAt(leastWidth));
    // As it lays itself out: the standings whole, the words at their usual lines.
    standingsArea_->setMinimumHeight(standingsAtLeast);
    standingsArea_->setMaximumHeight(QWIDGETSIZE_MAX);
    words_->setMinimumHeight(wordsHeight(words_, kWordsAtLeast));
    words_->setMaximumHeight(QWIDGETSIZE_MAX);
    forgetSizes(root);
    const int width = form == BoardForm::Compact ? leastWidth : root->totalSizeHint().width();
    const QSize natural(width, heightAt(width));
    setForm(shown);
    forgetSizes(root);
    // Room for the advice's first two lines and the whole verdict, should they come while the board is open.
    const auto lines = [&](int count) {
        return count * fontMetrics().lineSpacing() + 2 * advice_->margin() + root->spacing();
    };
    const QSize room(0, (advice_->isHidden() ? lines(2) : 0) + (verdict_->isHidden() ? lines(kVerdictLines) : 0));
    return {natural + room, minimum + room};
}

void GameBoard::updateSizes()
{
    full_ = measure(BoardForm::Full);
    compact_ = measure(BoardForm::Compact);
}

void GameBoard::followWidth()
{
    if (full_.minimum.isEmpty())
        return; // not placed yet
    // A least size set here, the layout never sets one of its own, and so
    // never resizes the board for what it shows: the player and the placement do.
    setForm(boardFormFor(size(), full_.minimum.width()));
    setMinimumSize(form_ == BoardForm::Compact ? compact_.minimum
                                               : QSize(compact_.minimum.width(), full_.minimum.height()));
}

void GameBoard::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The player's resizing too: a board made narrower than the full form turns compact.
    followWidth();
}

void GameBoard::place()
{
    updateSizes();
    const QByteArray saved = preferences_.geometry();
    const std::optional<QRect> frame = savedFrame(saved);
    const bool restored = frame && restoreGeometry(saved);
    if (!placesWindows() || !anchor_ || !anchor_->screen()) {
        // Nothing to place it beside (or the window system places it): only its size counts.
        if (!restored)
            resize(full_.natural);
        followWidth();
        return;
    }
    // Where the player left it, while that place is still wholly on a screen
    // (a screen unplugged since, or a smaller one, would leave it out of
    // reach) and clear of the card; else beside the card at the player's size if it has room.
    if (restored && wholeOnAScreen(*frame, availableAreas()) && !frame->intersects(anchor_->frameGeometry())) {
        followWidth();
        return;
    }
    placeBesideCard(restored ? size() : full_.natural);
}

void GameBoard::placeBesideCard(const QSize& preferred)
{
    // Not shown yet, the board has no frame of its own: the card's stands in for it.
    const QWidget* framed = isVisible() ? static_cast<const QWidget*>(this) : anchor_.data();
    const QSize margins = framed->frameGeometry().size() - framed->geometry().size();
    const BoardSizes sizes{preferred + margins, full_.minimum.width() + margins.width(), compact_.natural + margins,
                           compact_.minimum + margins};
    const BoardPlace at = placeBoard(anchor_->frameGeometry(), availableAreas(), sizes, kGapBesideCard);
    resize(at.frame.size() - margins);
    move(at.frame.topLeft());
    followWidth();
}

void GameBoard::closeEvent(QCloseEvent* event)
{
    // Closing the board only hides it; the card goes on.
    event->ignore();
    setOpen(false);
}

void GameBoard::hideEvent(QHideEvent* event)
{
    preferences_.setGeometry(saveGeometry());
    showPreferencesWritten();
    QWidget::hideEvent(event);
}

} // namespace bingo
