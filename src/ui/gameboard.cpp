#include "ui/gameboard.h"

#include <QApplication>

#include <algorithm>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QDataStream>
#include <QScreen>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <optional>

#include "ui/boardpreferences.h"
#include "ui/focusring.h"
#include "ui/numberboard.h"
#include "ui/patternview.h"
#include "ui/windowplacement.h"

namespace bingo {

namespace {

constexpr int kStandingColumnWidth = 180;
constexpr int kPanelWidth = 190; // the longest title, "Jackpot: no game selected", on one line
constexpr int kWordsShown = 10;
constexpr int kGapBesideCard = 8;
// Each colour the board sets comes with its partner, so that the line reads
// the same in a light theme and a dark one.
const QColor kOneAwayBack(0xFF, 0xEB, 0x3B);
const QColor kAdviceBack(0xFF, 0xF3, 0xC4);
const QColor kOnLightBack(0x1A, 0x1A, 0x1A); // the text on those two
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

QString fromCard(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A standing as two lines when it waits on numbers: how many to go, then which.
QString standingText(const std::string& text)
{
    return fromCard(text).replace(QStringLiteral(": waiting on "), QStringLiteral("\nwaiting on "));
}

// The board shows the host's words and the games it announced: every label
// shows its text as written, never read as markup (no image, no link).
QLabel* label(QWidget* parent, const char* name, bool bold = false)
{
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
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
    l->setTextFormat(Qt::PlainText);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// Stands the label out on the colour, with dark text; off, it follows the theme again.
void setBack(QLabel* l, const QColor& colour, bool on)
{
    l->setAutoFillBackground(on);
    QPalette p;
    if (on) {
        p = l->palette();
        p.setColor(QPalette::Window, colour);
        p.setColor(QPalette::WindowText, kOnLightBack);
    }
    l->setPalette(p);
    QFont f = l->font();
    f.setBold(on);
    l->setFont(f);
}

// The frame a QWidget::saveGeometry record holds. Its head (a magic number,
// the version, then the frame) is the same in every version of the record.
std::optional<QRect> savedFrame(const QByteArray& geometry)
{
    constexpr quint32 kMagic = 0x1D9D0CB;
    QDataStream in(geometry);
    in.setVersion(QDataStream::Qt_4_0);
    quint32 magic = 0;
    quint16 major = 0;
    quint16 minor = 0;
    QRect frame;
    in >> magic >> major >> minor >> frame;
    if (in.status() != QDataStream::Ok || magic != kMagic)
        return std::nullopt;
    return frame;
}

QList<QRect> availableAreas()
{
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    return areas;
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

    platformNote_ = label(this, "platformNote");
    platformNote_->setWordWrap(true);
    platformNote_->setTextFormat(Qt::PlainText);
    platformNote_->hide();
    root->addWidget(platformNote_);

    notice_ = label(this, "notice", true);
    notice_->setWordWrap(true);
    root->addWidget(notice_);

    auto* adviceRow = new QHBoxLayout;
    advice_ = label(this, "advice");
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

    verdict_ = label(this, "verdict", true);
    verdict_->setWordWrap(true);
    verdict_->setMargin(4);
    verdict_->setAutoFillBackground(true);
    root->addWidget(verdict_);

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
    QLabel* when = label(this, "");
    when->setText(QStringLiteral("When a card is one call away or a claim goes out:"));
    switches->addWidget(when);
    switches->addWidget(sound_);
    switches->addWidget(notifications_);
    switches->addStretch(1);
    root->addLayout(switches);
    notKept_ = label(this, "preferencesNotKept");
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

    new FocusRing(this);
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
    box->setFixedWidth(std::max(kPanelWidth, p.picture->width()) + layout->contentsMargins().right());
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
    // The verdict is heard wherever the player is; the rest only while the board is open.
    for (const BoardAlert& a : alerts)
        if (a.verdict != Verdict::Kind::None && preferences_.sound() && actions_.verdictSound)
            actions_.verdictSound(a.verdict);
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
    nextGame_->setVisible(state.offerNextGame);
    showVerdict(state.verdict);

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
            item->setBackground(kClaimBack);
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
    if (frame && wholeOnAScreen(*frame, availableAreas()) && restoreGeometry(saved))
        return;
    if (!anchor_ || !anchor_->screen())
        return;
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
    preferences_.setGeometry(saveGeometry());
    showPreferencesWritten();
    QWidget::hideEvent(event);
}

} // namespace bingo
