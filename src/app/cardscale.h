#pragma once

#include <QByteArray>

namespace bingo {

// What QT_SCALE_FACTOR must be for the card to show at `percent` of its laid
// out size, given what it is set to already (empty: not set): the two
// multiplied, so that a factor the desktop sets for every program still
// counts. Empty when it needs no change.
QByteArray scaleFactorFor(int percent, const QByteArray& alreadySet);

// Before the application is made: scales the toolkit to the card size the
// card's preferences keep, so that the whole window, its layout, fonts and
// the board with it, grows as one.
void scaleToCardSize();

} // namespace bingo
