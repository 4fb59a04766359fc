#pragma once

#include <string_view>

#include "chat/newgame.h"
#include "model/callboard.h"
#include "model/cardmodel.h"
#include "model/gametexts.h"

namespace bingo {

// Sets the flag of every number the host has called in `chat`; never clears one.
// A call is a line the host said aloud, the speaker being the host's name
// exactly as typed (untrimmed, case-sensitive), what was said starting with the column letter, " - " and a number of
// that column. A B number must not run on into another digit ("B - 1" is not
// found in "B - 12"); an I, N, G or O number is found whatever follows it.
// An empty host name finds nothing.
void FindCalledNumbers(std::string_view chat, std::string_view hostName, CallBoard& board);
// The same, setting the flags in the model's CallBoard.
void FindCalledNumbers(std::string_view chat, std::string_view hostName, CardModel& model);

} // namespace bingo
