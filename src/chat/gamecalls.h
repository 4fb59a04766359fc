#pragma once

#include <string_view>

#include "model/callboard.h"

namespace bingo {

// The numbers the host has called in the game under way.
struct GameCalls {
    CallBoard called; // every number called since the host's last new-game marker
    int last = 0;     // the number of the latest call line among them; 0 when there is none
    int count = 0;    // how many numbers are called
};

// The calls of the game under way in a chat text, found as automark finds
// them: after the last new-game marker, on the lines of `hostName`.
GameCalls callsThisGame(std::string_view chat, std::string_view hostName);

} // namespace bingo
