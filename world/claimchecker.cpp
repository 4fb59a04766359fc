/*
 * Checks bingo claims against the calls. registrationDigits recognises a registration message and
 * extracts its 50 digits, tallyOf turns those digits into marks for the called numbers, and
 * firstCardCompleting runs each card's tally through a game's completion test.
 */
#include "world/claimchecker.h"

#include "model/card.h"

namespace bingo::world {

std::optional<QString> registrationDigits(const QString& message)
{
    // The size test requires exactly kCardDigits characters after the prefix, so a 49-digit card
    // or a trailing blank is refused.
    if (!message.startsWith(kRegistrationPrefix) || message.size() != kRegistrationPrefix.size() + kCardDigits)
        return std::nullopt;
    const QString digits = message.mid(kRegistrationPrefix.size());
    for (QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return digits;
}

CardTally tallyOf(QStringView digits, const CallBoard& called)
{
    CardTally tally;
    // Digits run column by column, so index i is column i / 5 and row i % 5, while cells are
    // numbered row by row from 1; for example, i = 7 gives column 1, row 2, cell 12. A shorter
    // string simply marks fewer cells.
    for (int i = 0; i < kCellCount && 2 * i + 2 <= digits.size(); ++i) {
        const int column = i / 5;
        const int row = i % 5;
        const int cell = 5 * row + column + 1;
        // The centre cell is never tallied, whatever its two digits say.
        if (cell == kCentreCell)
            continue;
        if (called.isCalled(digits.mid(2 * i, 2).toInt()))
            tally.step(cell, +1);
    }
    return tally;
}

int firstCardCompleting(const Game& game, const QStringList& cards, const CallBoard& called)
{
    for (qsizetype i = 0; i < cards.size(); ++i)
        if (game.complete(LineStatus::of(tallyOf(cards.at(i), called))))
            return static_cast<int>(i + 1);
    return 0;
}

} // namespace bingo::world
