#pragma once

#include <string_view>

#include "model/callboard.h"

namespace bingo {

// Every number the host has called in `chat`: what a pass of automark heard.
// A call is a line the host said aloud, the speaker being the host's name
// exactly as typed (untrimmed, case-sensitive), what was said starting with the column letter, " - " and a number of
// that column. A B number must not run on into another digit ("B - 1" is not
// found in "B - 12"); an I, N, G or O number is found whatever follows it.
// An empty host name finds nothing.
CallBoard FindCalledNumbers(std::string_view chat, std::string_view hostName);
// The same, adding the numbers found to `board`; never clears a flag.
void FindCalledNumbers(std::string_view chat, std::string_view hostName, CallBoard& board);

} // namespace bingo
