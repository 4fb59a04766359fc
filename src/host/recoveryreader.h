#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/card.h"

namespace bingo {

// What one sender's recovery ESPs in a chat text would rebuild.
struct RecoveryReading {
    // Captions of cells 1..25 (index 0 unused) of each card 1..10 that has a
    // complete record of 50 digits.
    std::array<std::optional<std::array<std::string, kCellCount + 1>>, kCardCount + 1> cards{};
    // Flags of the numbers 1..75 (index 0 unused), when a numbers record was read.
    std::optional<std::array<bool, 76>> called;
    // Who ESP'd the records, without "ESP from ".
    std::string sender;
    // Where its latest record stands: the larger, the later.
    std::size_t latestRecord = 0;
};

// What the ESPs in a chat text ("speaker:  text" lines, CR LF) hold for a
// recovery, found in one walk over its lines.
struct RecoveryFindings {
    // Every recovery, one per sender who ESP'd a card or numbers record, in
    // the order of their latest records: nobody can rewrite the player's
    // cards with another's records, and a header alone is no recovery.
    // Within one sender's ESPs, where a record occurs more than once the last
    // one counts, and a card record before the last record of a lower card is
    // no longer read. Short or non-digit records are skipped.
    std::vector<RecoveryReading> recoveries;
    // Whether anyone ESP'd the player a recovery header.
    bool header = false;
};
RecoveryFindings findRecoveries(std::string_view chat);

} // namespace bingo
