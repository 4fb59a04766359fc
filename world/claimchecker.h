#pragma once

#include <optional>

#include <QString>
#include <QStringList>
#include <QStringView>

#include "model/callboard.h"
#include "model/cardtally.h"
#include "model/gametable.h"

namespace bingo::world {

constexpr QStringView kRegistrationPrefix = u"Bingo  "; // the word Bingo and two blanks
constexpr qsizetype kCardDigits = 50;                   // 25 numbers of two digits, column by column

// The card's 50 digits when `message` is a registration: "Bingo  " followed by exactly 50 digits.
std::optional<QString> registrationDigits(const QString& message);

// The tally of a card whose every called number is marked. `digits` holds the
// 25 numbers column by column (B top to bottom, then I, N, G, O); the centre is free.
CardTally tallyOf(QStringView digits, const CallBoard& called);

// The first of `cards` (numbered from 1) that completes `game` with the called
// numbers; 0 when none does.
int firstCardCompleting(const Game& game, const QStringList& cards, const CallBoard& called);

} // namespace bingo::world
