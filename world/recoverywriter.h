#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include "model/callboard.h"

namespace bingo::world {

// The markers of the host's recovery tool; U+00A6 is the broken bar, U+00A4 the currency sign.
constexpr QStringView kRecoveryHeader = u"\u00A6\u00A6\u00A6\u00A6 \u00A4 Tusvik \u00A4 \u00A6\u00A6\u00A6\u00A6 Recovery v1.1";
constexpr QStringView kCardMarker = u"\u00A6\u00A6\u00A6\u00A6 \u00A4 Tusvik \u00A4 \u00A6\u00A6\u00A6\u00A6 card ";
constexpr QStringView kNumbersMarker = u"\u00A6\u00A6\u00A6\u00A6  \u00A4 Tusvik \u00A4  \u00A6\u00A6\u00A6\u00A6 nums \u00A4";

// Card record: marker, the card number, "¤", the 50 digits of the registration.
QString cardRecord(int cardNumber, const QString& digits);
// Numbers record: marker and one character per number 1..75, "1" called, "0" not.
QString numbersRecord(const CallBoard& called);
// The ESPs the host's tool sends, in order: header, the card records in card order, the numbers record.
QStringList recoveryMessages(const QStringList& cards, const CallBoard& called);

} // namespace bingo::world
