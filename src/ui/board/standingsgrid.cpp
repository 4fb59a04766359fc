/*
 * Shows one row per registered card, in the order given, with the card's distance from the bingo
 * game and from the jackpot game, and reports each change to assistive tools. The constructor lays
 * out a fixed grid up front: a heading spanning three columns, a row of column headings, then one
 * row of three labels for each of kCardCount cards. display() fills the leading rows, hides the
 * rest, and records the card and the spoken text of each shown row in cards_ and spoken_. rows(),
 * rowText(), cardAt() and rowRect() answer from those records, and the cursor drawn by paintEvent
 * follows rowRect().
 */
#include "ui/board/standingsgrid.h"

#include <QAccessible>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>

#include <algorithm>

#include "ui/board/boardaccessible.h"
#include "ui/board/boardlabels.h"

namespace bingo {

namespace {

constexpr int kStandingColumnWidth = 180;
constexpr int kCompactStandingColumnWidth = 150; // "cannot be completed" still on one line
const QColor kOneAwayBack(0xFF, 0xEB, 0x3B);

// A standing as two lines when it waits on numbers: how many to go, then which.
QString standingText(const GameStanding& standing)
{
    // Without numbers waited on, this is one line of the count alone. Otherwise it is two lines:
    // the count, then "waiting on" and the numbers.
    const QString toGo = fromCard(standing.toGo);
    return standing.waiting.empty() ? toGo : toGo + QStringLiteral("\nwaiting on ") + fromCard(standing.waitingText());
}

} // namespace

StandingsGrid::StandingsGrid(QWidget* parent) : CursorTable(1, 0, parent)
{
    setObjectName(QStringLiteral("standings"));
    installBoardAccessibility();
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 8, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    // The same heading text that display() uses when cards exist; display() replaces it with
    // "Cards: none registered" when the list is empty.
    header_ = boardHeading(this, QStringLiteral("Cards, closest first"));
    header_->setObjectName(QStringLiteral("standingsHeader"));
    grid->addWidget(header_, 0, 0, 1, 3);
    grid->addWidget(boardHeading(this, QStringLiteral("Card")), 1, 0);
    grid->addWidget(boardHeading(this, QStringLiteral("Bingo")), 1, 1);
    grid->addWidget(boardHeading(this, QStringLiteral("Jackpot")), 1, 2);
    // Each grid row is offset by 2 below the heading and column-heading rows, so card i sits on
    // grid row i + 2.
    for (int i = 0; i < kCardCount; ++i) {
        const QString n = QString::number(i + 1);
        Row& r = rows_[static_cast<std::size_t>(i)];
        r.card = boardLabel(this, "");
        r.card->setObjectName(QStringLiteral("standing%1Card").arg(n));
        r.bingo = boardLabel(this, "");
        r.bingo->setObjectName(QStringLiteral("standing%1Bingo").arg(n));
        r.jackpot = boardLabel(this, "");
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
    // The empty fourth column takes all spare width, so the three real columns keep their widths
    // at the left.
    grid->setColumnStretch(3, 1);
    // Rows at the top however tall the grid's room.
    grid->setRowStretch(kCardCount + 2, 1);
}

void StandingsGrid::setCompact(bool compact)
{
    for (const Row& r : rows_)
        for (QLabel* l : {r.bingo, r.jackpot})
            l->setFixedWidth(compact ? kCompactStandingColumnWidth : kStandingColumnWidth);
}

void StandingsGrid::display(const std::vector<StandingLine>& standings)
{
    // The cursor's card, the heading and the spoken rows are captured before cards_ and spoken_
    // are rebuilt. The cursor and accessibility steps below compare against these old values.
    const int cursorCard = cardAt(cursorIndex());
    const QString headingBefore = heading();
    const QStringList before = spoken_;
    cards_.clear();
    spoken_.clear();
    for (const StandingLine& s : standings) {
        cards_.push_back(s.card);
        spoken_ << fromCard(s.spoken());
    }
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const Row& r = rows_[i];
        // Labels beyond the given standings are hidden rather than cleared, so a shrinking list
        // leaves no stale rows on screen.
        const bool shown = i < standings.size();
        for (QLabel* l : {r.card, r.bingo, r.jackpot})
            l->setVisible(shown);
        if (!shown)
            continue;
        const StandingLine& s = standings[i];
        r.card->setText(QStringLiteral("Card %1").arg(s.card));
        r.bingo->setText(standingText(s.bingo));
        r.jackpot->setText(standingText(s.jackpot));
        setBack(r.bingo, kOneAwayBack, s.bingo.oneAway);
        setBack(r.jackpot, kOneAwayBack, s.jackpot.oneAway);
        QFont f = r.card->font();
        // The card's name is bold when either game is one call away, matching the yellow backs set
        // on its standing cells.
        f.setBold(s.bingo.oneAway || s.jackpot.oneAway);
        r.card->setFont(f);
    }
    header_->setText(standings.empty() ? QStringLiteral("Cards: none registered")
                                       : QStringLiteral("Cards, closest first"));

    // The cursor keeps to its card wherever the card now stands.
    const auto kept = std::find(cards_.begin(), cards_.end(), cursorCard);
    // The cursor is found again by card, not by row. If it was on card 3 at row 0 and card 3 now
    // stands at row 2, index 2 is kept; if card 3 is gone, -1 is passed.
    setCells(rows(), kept != cards_.end() ? static_cast<int>(kept - cards_.begin()) : -1);
    update();
    if (!QAccessible::isActive())
        return;
    // Only what changed is told: the rows whose words changed, and the table's rows when they come or go.
    if (heading() != headingBefore) {
        QAccessibleEvent renamed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    }
    // For example, going from 4 rows to 2 reports rows 2 to 3 removed, and going from 2 to 4
    // reports rows 2 to 3 inserted.
    if (rows() != before.size()) {
        QAccessibleTableModelChangeEvent changed(this, rows() > before.size()
                                                           ? QAccessibleTableModelChangeEvent::RowsInserted
                                                           : QAccessibleTableModelChangeEvent::RowsRemoved);
        changed.setFirstRow(static_cast<int>(std::min<qsizetype>(rows(), before.size())));
        changed.setLastRow(static_cast<int>(std::max<qsizetype>(rows(), before.size())) - 1);
        QAccessible::updateAccessibility(&changed);
    }
    // Only rows present both before and after are renamed; rows that appeared are already covered
    // by the insert event above.
    for (int row = 0; row < rows(); ++row)
        if (row < before.size() && spoken_[row] != before[row]) {
            QAccessibleEvent renamed(this, QAccessible::NameChanged);
            renamed.setChild(row);
            QAccessible::updateAccessibility(&renamed);
        }
}

QString StandingsGrid::heading() const { return header_->text(); }

int StandingsGrid::cardAt(int row) const
{
    // Any row outside the shown rows, including the cursor's -1, gives card 0.
    return row >= 0 && row < static_cast<int>(cards_.size()) ? cards_[static_cast<std::size_t>(row)] : 0;
}

QRect StandingsGrid::rowRect(int row) const
{
    // Bounded by the shown rows, not by rows_, so a hidden row has no rectangle.
    if (row < 0 || row >= rows())
        return {};
    const Row& r = rows_[static_cast<std::size_t>(row)];
    // Reaching into the gaps around the row, where its frame is drawn.
    return r.card->geometry().united(r.bingo->geometry()).united(r.jackpot->geometry()).adjusted(-3, -2, 3, 2);
}

void StandingsGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintCursor(painter);
}

} // namespace bingo
