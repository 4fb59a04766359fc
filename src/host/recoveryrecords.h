#pragma once

#include <string>

namespace bingo {

// The records the host's hosting tool sends; Latin-1 ("\xA6" is the broken
// bar, "\xA4" the currency sign).
// Begins a card's record: then its number, the sign and its 50 digits (26 characters).
inline const std::string CardMarker = "\xA6\xA6\xA6\xA6 \xA4 Tusvik \xA4 \xA6\xA6\xA6\xA6 card ";
// Begins the record of the numbers called: then a flag 0/1 for 1..75 (29 characters).
inline const std::string NumbersMarker = "\xA6\xA6\xA6\xA6  \xA4 Tusvik \xA4  \xA6\xA6\xA6\xA6 nums \xA4";
// The line that opens a host's recovery send (34 characters).
inline const std::string RecoveryHeader = "\xA6\xA6\xA6\xA6 \xA4 Tusvik \xA4 \xA6\xA6\xA6\xA6 Recovery v1.1";
inline const std::string kEspPrefix = "ESP from "; // the speaker of an ESP the player received, before the sender's name

} // namespace bingo
