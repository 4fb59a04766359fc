#pragma once

#include <string>
#include <string_view>

#include <QString>
#include <QStringView>

namespace bingo {

// The one conversion between the world side's texts (JSON strings, Unicode)
// and the texts the card holds (UTF-8). Nothing is lost or merged: every
// character keeps its own bytes, and an unpaired surrogate, which UTF-8 cannot
// hold, is kept as the three bytes it would take, never valid UTF-8, so that a
// name holding one counts as no name rather than as somebody else's.
std::string cardText(QStringView text);

// A text of the card for the world side: exactly the characters the card holds.
QString worldText(std::string_view text);

} // namespace bingo
