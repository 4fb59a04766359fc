#pragma once

#include <cstddef>

#include "chat/chattext.h"

namespace bingo {

// The limits of the world link, each kept once.

// A call to the world side gives up after this long, connecting included.
constexpr int kCallLimitMs = 2000;
// The chat the card keeps or is given: kChatLimit, the chat's own (chat/chattext.h).
// The longest line read from the world side; a longer one ends its connection.
constexpr std::size_t kMaxLineBytes = 1024 * 1024;

} // namespace bingo
