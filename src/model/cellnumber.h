#pragma once

#include <optional>
#include <string_view>

namespace bingo {

// A caption read as a whole number: digits with optional surrounding blanks.
// Anything else (empty, letters, signs, inner blanks, more than 9 digits) is no number.
std::optional<int> wholeNumber(std::string_view text);

// Nothing but spaces, or nothing at all.
bool blankOrEmpty(std::string_view text);

// The CallBoard index of a caption: its whole number when it lies in 1..99.
std::optional<int> callBoardIndex(std::string_view caption);

} // namespace bingo
