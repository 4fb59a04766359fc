#pragma once

#include <string_view>

#include "model/callboard.h"
#include "model/cardmodel.h"
#include "model/gametexts.h"

namespace bingo {

// The chat from the line after its last new-game marker; the whole chat when
// it has none. While a host is named (anything but empty or "HostName
// Unknown"), only that host's own markers count: lines that begin with the
// name exactly, ":  " and the marker. Anyone else's marker changes nothing.
std::string_view cutAtLastNewGame(std::string_view chat, std::string_view hostName = {});

// Sets the flag of every number the host has called in `chat`; never clears one.
// A call is a line that starts with the host's name exactly as typed
// (untrimmed, case-sensitive), ":  ", the column letter, " - " and a number of
// that column. A B number must not run on into another digit ("B - 1" is not
// found in "B - 12"); an I, N, G or O number is found whatever follows it.
// An empty host name finds nothing.
void FindCalledNumbers(std::string_view chat, std::string_view hostName, CallBoard& board);
// The same, setting the flags in the model's CallBoard.
void FindCalledNumbers(std::string_view chat, std::string_view hostName, CardModel& model);

} // namespace bingo
