#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "model/card.h"

namespace bingo {

// What the host's recovery ESPs in a chat text would rebuild.
struct RecoveryReading {
    // Captions of cells 1..25 (index 0 unused) of each card 1..10 that has a
    // complete record of 50 digits.
    std::array<std::optional<std::array<std::string, kCellCount + 1>>, kCardCount + 1> cards{};
    // Flags of the numbers 1..75 (index 0 unused), when a numbers record was read.
    std::optional<std::array<bool, 76>> called;
    // The sender of the latest recovery header ESP, without "ESP from ".
    std::optional<std::string> headerSender;
};

// Reads the records of a chat text ("speaker:  text" lines, CR LF). Only
// records the player received as ESPs count, and where a header ESP is in the
// chat, only those from the sender of the latest one: nobody else may rewrite
// the player's cards. Where a record occurs more than once the last one counts,
// and a card record before the last record of a lower card is no longer read.
RecoveryReading readRecovery(std::string_view chat);

} // namespace bingo
