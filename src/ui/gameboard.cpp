#include "ui/gameboard.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

#include "ui/boardpreferences.h"
#include "ui/numberboard.h"
#include "ui/patternview.h"

namespace bingo {

namespace {

constexpr int kStandingColumnWidth = 180;
constexpr int kPanelWidth = 190; // the longest title, "Jackpot: no game selected", on one line
constexpr int kWordsShown = 10;
const QColor kOneAwayBack(0xFF, 0xEB, 0x3B);
const QColor kAdviceBack(0xFF, 0xF3, 0xC4);
const QColor kClaimText(0xC6, 0x28, 0x28);

QString fromCard(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A standing as two lines when it waits on numbers: how many to go, then which.
QString standingText(const std::string& text)
{
    return fromCard(text).replace(QStringLiteral(": waiting on "), QStringLiteral("\nwaiting on "));
}

QLabel* label(QWidget* parent, const char* name, bool bold = false)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

QLabel* heading(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

void setBack(QLabel* l, const QColor& colour, bool on)
{
    l->setAutoFillBackground(on);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, on ? colour : l->parentWidget()->palette().color(QPalette::Window));
    l->setPalette(p);
    QFont f = l->font();
    f.setBold(on);
    l->setFont(f);
}

} // namespace

GameBoard::GameBoard(BoardPresenter& presenter, BoardPreferences& preferences, GameBoardActions actions,
                     QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), presenter_(presenter), preferences_(preferences),
      actions_(std::move(actions))
{
    setObjectName(QStringLiteral("GameBoard"));
    setWindowTitle(QStringLiteral("Game Board"));

    auto* root = new QVBoxLayout(this);

    notice_ = label(this, "notice", true);
    notice_->setWordWrap(true);
    root->addWidget(notice_);

    auto* adviceRow = new QHBoxLayout;
    advice_ = label(this, "advice");
    advice_->setWordWrap(true);
    advice_->setMargin(4);
    setBack(advice_, kAdviceBack, true);
    clear_ = new QPushButton(QStringLiteral("Clear Cards Only"), this);
    clear_->setObjectName(QStringLiteral("clearCardsOnly"));
    connect(clear_, &QPushButton::clicked, this, [this] {
        if (actions_.clearCardsOnly)
            actions_.clearCardsOnly();
    });
    adviceRow->addWidget(advice_, 1);
    adviceRow->addWidget(clear_, 0, Qt::AlignVCenter);
    root->addLayout(adviceRow);

    auto* middle = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* pictures = new QHBoxLayout;
    pictures->addWidget(buildPanel(Selector::BingoGames, "bingo"));
    pictures->addWidget(buildPanel(Selector::JackpotGames, "jackpot"));
    left->addLayout(pictures);
    left->addWidget(buildStandings());
    left->addStretch(1);
    middle->addLayout(left);

    auto* right = new QVBoxLayout;
    calls_ = label(this, "calls", true);
    right->addWidget(calls_);
    numbers_ = new NumberBoard(this);
    numbers_->setObjectName(QStringLiteral("numbers"));
    right->addWidget(numbers_);
    right->addWidget(heading(this, QStringLiteral("The host's words and your claims")));
    words_ = new QListWidget(this);
    words_->setObjectName(QStringLiteral("words"));
    words_->setWordWrap(true);
    words_->setSelectionMode(QAbstractItemView::NoSelection);
    words_->setFocusPolicy(Qt::NoFocus);
    words_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    words_->setMinimumHeight(words_->fontMetrics().lineSpacing() * kWordsShown + 2 * words_->frameWidth() + 4);
    right->addWidget(words_, 1);
    middle->addLayout(right);
    root->addLayout(middle, 1);

    auto* switches = new QHBoxLayout;
    sound_ = new QCheckBox(QStringLiteral("Sound"), this);
    sound_->setObjectName(QStringLiteral("sound"));
    sound_->setChecked(preferences_.sound());
    connect(sound_, &QCheckBox::toggled, this, [this](bool on) { preferences_.setSound(on); });
    notifications_ = new QCheckBox(QStringLiteral("Desktop notifications"), this);
    notifications_->setObjectName(QStringLiteral("notifications"));
    notifications_->setChecked(preferences_.notifications());
    connect(notifications_, &QCheckBox::toggled, this, [this](bool on) { preferences_.setNotifications(on); });
    switches->addWidget(new QLabel(QStringLiteral("When a card is one call away or a claim goes out:"), this));
    switches->addWidget(sound_);
    switches->addWidget(notifications_);
    switches->addStretch(1);
    root->addLayout(switches);

    display(presenter_.state());
}

GameBoard::~GameBoard()
{
    if (isVisible())
        preferences_.setGeometry(saveGeometry());
}

QWidget* GameBoard::buildPanel(Selector which, const char* prefix)
{
    Panel& p = panels_[which == Selector::BingoGames ? 0 : 1];
    const QString name = QString::fromLatin1(prefix);
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 8, 0);
    p.title = label(box, "", true);
    p.title->setObjectName(name + QStringLiteral("Title"));
    p.title->setWordWrap(true);
    layout->addWidget(p.title);
    p.picture = new PatternView(box);
    p.picture->setObjectName(name + QStringLiteral("Picture"));
    layout->addWidget(p.picture);

    auto* stepper = new QHBoxLayout;
    p.previous = new QPushButton(QStringLiteral("<"), box);
    p.previous->setObjectName(name + QStringLiteral("Previous"));
    p.next = new QPushButton(QStringLiteral(">"), box);
    p.next->setObjectName(name + QStringLiteral("Next"));
    for (QPushButton* b : {p.previous, p.next})
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("<<")) + 16);
    p.position = label(box, "");
    p.position->setObjectName(name + QStringLiteral("Position"));
    p.position->setAlignment(Qt::AlignCenter);
    stepper->addWidget(p.previous);
    stepper->addWidget(p.position, 1);
    stepper->addWidget(p.next);
    layout->addLayout(stepper);
    connect(p.previous, &QPushButton::clicked, this, [this, which] {
        presenter_.step(which, -1);
        refresh();
    });
    connect(p.next, &QPushButton::clicked, this, [this, which] {
        presenter_.step(which, 1);
        refresh();
    });

    p.rule = label(box, "");
    p.rule->setObjectName(name + QStringLiteral("Rule"));
    p.rule->setWordWrap(true);
    layout->addWidget(p.rule);
    p.caption = label(box, "");
    p.caption->setObjectName(name + QStringLiteral("Caption"));
    p.caption->setWordWrap(true);
    layout->addWidget(p.caption);
    layout->addStretch(1);
    box->setFixedWidth(kPanelWidth + layout->contentsMargins().right());
    return box;
}

QWidget* GameBoard::buildStandings()
{
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("standings"));
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 8, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    standingsHeader_ = heading(box, QStringLiteral("Cards, closest first"));
    standingsHeader_->setObjectName(QStringLiteral("standingsHeader"));
    grid->addWidget(standingsHeader_, 0, 0, 1, 3);
    grid->addWidget(heading(box, QStringLiteral("Card")), 1, 0);
    grid->addWidget(heading(box, QStringLiteral("Bingo")), 1, 1);
    grid->addWidget(heading(box, QStringLiteral("Jackpot")), 1, 2);
    for (int i = 0; i < kCardCount; ++i) {
        const QString n = QString::number(i + 1);
        Row& r = rows_[static_cast<std::size_t>(i)];
        r.card = label(box, "");
        r.card->setObjectName(QStringLiteral("standing%1Card").arg(n));
        r.bingo = label(box, "");
        r.bingo->setObjectName(QStringLiteral("standing%1Bingo").arg(n));
        r.jackpot = label(box, "");
        r.jackpot->setObjectName(QStringLiteral("standing%1Jackpot").arg(n));
        for (QLabel* l : {r.bingo, r.jackpot}) {
            l->setWordWrap(true);
            l->setFixedWidth(kStandingColumnWidth);
            l->setMargin(1);
        }
        grid->addWidget(r.card, i + 2, 0, Qt::AlignTop);
        grid->addWidget(r.bingo, i + 2, 1, Qt::AlignTop);
        grid->addWidget(r.jackpot, i + 2, 2, Qt::AlignTop);
    }
    grid->setColumnStretch(3, 1);
    return box;
}

PatternView* GameBoard::picture(Selector which) const
{
    return panels_[which == Selector::BingoGames ? 0 : 1].picture;
}

void GameBoard::refresh()
{
    const std::vector<BoardAlert> alerts = presenter_.refresh();
    if (!alerts.empty() && actions_.announce) {
        QStringList lines;
        for (const BoardAlert& a : alerts)
            lines << fromCard(a.text);
        // One announcement: a screen reader cuts one short with the next.
        actions_.announce(lines.join(QStringLiteral(". ")));
    }
    if (!isVisible())
        return;
    display(presenter_.state());
    sound(alerts);
}

void GameBoard::display(const BoardState& state)
{
    notice_->setText(fromCard(state.notice));
    advice_->setText(fromCard(state.advice));
    advice_->setVisible(!state.advice.empty());
    clear_->setVisible(state.offerClear);

    showPanel(panels_[0], state.bingo);
    showPanel(panels_[1], state.jackpot);

    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const Row& r = rows_[i];
        const bool shown = i < state.standings.size();
        for (QLabel* l : {r.card, r.bingo, r.jackpot})
            l->setVisible(shown);
        if (!shown)
            continue;
        const StandingLine& s = state.standings[i];
        r.card->setText(QStringLiteral("Card %1").arg(s.card));
        r.bingo->setText(standingText(s.bingo));
        r.jackpot->setText(standingText(s.jackpot));
        setBack(r.bingo, kOneAwayBack, s.bingoOneAway);
        setBack(r.jackpot, kOneAwayBack, s.jackpotOneAway);
        QFont f = r.card->font();
        f.setBold(s.bingoOneAway || s.jackpotOneAway);
        r.card->setFont(f);
    }
    standingsHeader_->setText(state.standings.empty() ? QStringLiteral("Cards: none registered")
                                                      : QStringLiteral("Cards, closest first"));

    QString calls = QStringLiteral("Numbers called this game: %1").arg(state.calls.count);
    if (state.calls.last)
        calls += QStringLiteral(", last %1 %2").arg(QLatin1Char("BINGO"[(state.calls.last - 1) / 15])).arg(state.calls.last);
    calls_->setText(calls);
    numbers_->setCalls(state.calls.called, state.calls.last);

    words_->clear();
    for (const TimedLine& w : state.words) {
        auto* item = new QListWidgetItem(fromCard(w.time) + QStringLiteral("  ") + fromCard(w.text), words_);
        if (w.claim) {
            QFont f = item->font();
            f.setBold(true);
            item->setFont(f);
            item->setForeground(kClaimText);
        }
    }
    words_->scrollToBottom();
}

void GameBoard::showPanel(const Panel& p, const PatternPicture& picture)
{
    p.title->setText(fromCard(picture.title));
    p.picture->setPicture(picture.shown, picture.marked);
    QStringList cellNames;
    for (const std::string& name : picture.cellNames)
        cellNames << fromCard(name);
    p.picture->setSpoken(fromCard(picture.title), cellNames);
    const bool listed = picture.count > 0;
    p.position->setText(listed ? QStringLiteral("%1 of %2").arg(picture.index + 1).arg(picture.count) : QString());
    for (QWidget* w : std::initializer_list<QWidget*>{p.previous, p.position, p.next})
        w->setVisible(picture.count > 1);
    p.rule->setText(fromCard(picture.rule));
    p.rule->setVisible(!picture.rule.empty());
    p.caption->setText(fromCard(picture.caption));
    p.caption->setVisible(!picture.caption.empty());
}

void GameBoard::sound(const std::vector<BoardAlert>& heard)
{
    // The switches are for cards one call away and claims; a verdict is only announced.
    std::vector<BoardAlert> alerts;
    std::copy_if(heard.begin(), heard.end(), std::back_inserter(alerts), [](const BoardAlert& a) { return !a.verdict; });
    if (alerts.empty())
        return;
    if (sound_->isChecked() && actions_.beep)
        actions_.beep();
    const bool active = actions_.programActive ? actions_.programActive() : QApplication::activeWindow() != nullptr;
    if (notifications_->isChecked() && !active && actions_.notify) {
        QStringList lines;
        for (const BoardAlert& a : alerts)
            lines << fromCard(a.text);
        const QString summary = lines.takeFirst();
        actions_.notify(summary, lines.join(QLatin1Char('\n')));
    }
}

void GameBoard::setOpen(bool open)
{
    if (open == isVisible())
        return;
    preferences_.setOpen(open);
    if (open) {
        if (!preferences_.geometry().isEmpty())
            restoreGeometry(preferences_.geometry());
        QWidget::show();
        raise();
        refresh();
    } else {
        hide();
    }
    if (actions_.openChanged)
        actions_.openChanged(open);
}

void GameBoard::restore()
{
    if (!preferences_.open())
        return;
    if (!preferences_.geometry().isEmpty())
        restoreGeometry(preferences_.geometry());
    QWidget::show();
    refresh();
    if (actions_.openChanged)
        actions_.openChanged(true);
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
    QWidget::hideEvent(event);
}

} // namespace bingo
