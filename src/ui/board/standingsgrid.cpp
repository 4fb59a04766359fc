#include "ui/board/standingsgrid.h"

#include <QGridLayout>
#include <QLabel>

#include "ui/board/boardlabels.h"

namespace bingo {

namespace {

constexpr int kStandingColumnWidth = 180;
constexpr int kCompactStandingColumnWidth = 150; // "cannot be completed" still on one line
const QColor kOneAwayBack(0xFF, 0xEB, 0x3B);

// A standing as two lines when it waits on numbers: how many to go, then which.
QString standingText(const GameStanding& standing)
{
    const QString toGo = fromCard(standing.toGo);
    return standing.waiting.empty() ? toGo : toGo + QStringLiteral("\nwaiting on ") + fromCard(standing.waitingText());
}

} // namespace

StandingsGrid::StandingsGrid(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("standings"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 8, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    header_ = boardHeading(this, QStringLiteral("Cards, closest first"));
    header_->setObjectName(QStringLiteral("standingsHeader"));
    grid->addWidget(header_, 0, 0, 1, 3);
    grid->addWidget(boardHeading(this, QStringLiteral("Card")), 1, 0);
    grid->addWidget(boardHeading(this, QStringLiteral("Bingo")), 1, 1);
    grid->addWidget(boardHeading(this, QStringLiteral("Jackpot")), 1, 2);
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
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const Row& r = rows_[i];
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
        f.setBold(s.bingo.oneAway || s.jackpot.oneAway);
        r.card->setFont(f);
    }
    header_->setText(standings.empty() ? QStringLiteral("Cards: none registered")
                                       : QStringLiteral("Cards, closest first"));
}

} // namespace bingo
