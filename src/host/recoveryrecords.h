#pragma once

#include <string>

namespace bingo {

// The records the host's hosting tool sends; Latin-1 ("\xA6" is the broken
// bar, "\xA4" the currency sign).
inline const std::string CardMarker = "\xA6\xA6\xA6\xA6 \xA4 Tusvik \xA4 \xA6\xA6\xA6\xA6 card ";       // 26 characters
inline const std::string NumbersMarker = "\xA6\xA6\xA6\xA6  \xA4 Tusvik \xA4  \xA6\xA6\xA6\xA6 nums \xA4"; // 29 characters
inline const std::string RecoveryHeader = "\xA6\xA6\xA6\xA6 \xA4 Tusvik \xA4 \xA6\xA6\xA6\xA6 Recovery v1.1"; // 34 characters
inline const std::string EspPrefix = "ESP from "; // the speaker of an ESP the player received, before the sender's name

} // namespace bingo
