#pragma once

#include <string_view>

#include "chat/chatline.h"

namespace bingo {

// Whether a line starts a new game: said aloud (not an ESP), and what was said
// is the new-game marker with nothing after it but blanks. A marker quoted,
// indented or followed by other words starts nothing, so no stranger can
// start a game by repeating the host's words.
bool startsNewGame(const ChatLine& line);

// The chat from the line after the last line that starts a new game; the
// whole chat when none does. While `hostName` names somebody (anything but
// empty or "HostName Unknown"), only that host's own lines count.
std::string_view cutAtLastNewGame(std::string_view chat, std::string_view hostName = {});

// Who said the last line of `chat` that starts a new game: the game's
// announcer. Empty when no line does, or when its speaker is no avatar name.
std::string_view lastAnnouncer(std::string_view chat);

} // namespace bingo
