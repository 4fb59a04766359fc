#pragma once

#include <string>

#include "chat/chatline.h"

namespace bingo {

// The records the host's hosting tool sends, in UTF-8 like every text the
// card holds: "\xC2\xA6" is the broken bar, "\xC2\xA4" the currency sign.
// Begins a card's record: then its number, the sign and its 50 digits (26 characters).
inline const std::string CardMarker =
    "\xC2\xA6\xC2\xA6\xC2\xA6\xC2\xA6 \xC2\xA4 Tusvik \xC2\xA4 \xC2\xA6\xC2\xA6\xC2\xA6\xC2\xA6 card ";
// Begins the record of the numbers called: then a flag 0/1 for 1..75 (29 characters).
inline const std::string NumbersMarker =
    "\xC2\xA6\xC2\xA6\xC2\xA6\xC2\xA6  \xC2\xA4 Tusvik \xC2\xA4  \xC2\xA6\xC2\xA6\xC2\xA6\xC2\xA6 nums \xC2\xA4";
// The line that opens a host's recovery send (34 characters).
inline const std::string RecoveryHeader =
    "\xC2\xA6\xC2\xA6\xC2\xA6\xC2\xA6 \xC2\xA4 Tusvik \xC2\xA4 \xC2\xA6\xC2\xA6\xC2\xA6\xC2\xA6 Recovery v1.1";
// The sign that ends a card's number in its record.
inline const std::string kCurrencySign = "\xC2\xA4";

} // namespace bingo
