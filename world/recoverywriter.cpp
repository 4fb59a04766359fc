/*
 * Builds the recovery records as text: a card record per registered card, numbered from 1 in list
 * order, and one numbers record of 75 flag characters; recoveryMessages puts the header first,
 * then the cards, then the numbers.
 */
#include "world/recoverywriter.h"

namespace bingo::world {

QString cardRecord(int cardNumber, const QString& digits)
{
    return kCardMarker.toString() + QString::number(cardNumber) + QChar(0xA4) + digits;
}

QString numbersRecord(const CallBoard& called)
{
    QString record = kNumbersMarker.toString();
    for (int n = 1; n <= 75; ++n)
        record += called.isCalled(n) ? QLatin1Char('1') : QLatin1Char('0');
    return record;
}

QStringList recoveryMessages(const QStringList& cards, const CallBoard& called)
{
    QStringList messages{kRecoveryHeader.toString()};
    for (qsizetype i = 0; i < cards.size(); ++i)
        messages += cardRecord(static_cast<int>(i + 1), cards.at(i));
    messages += numbersRecord(called);
    return messages;
}

} // namespace bingo::world
