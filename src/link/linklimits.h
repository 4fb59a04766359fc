#pragma once

#include <cstddef>

namespace bingo {

// The limits of the world link, each kept once.

// A call to the world side gives up after this long, connecting included.
constexpr int kCallLimitMs = 2000;
// The chat the card keeps or is given: at most its last this many characters.
constexpr std::size_t kChatLimit = 64000;
// The longest line read from the world side; a longer one ends its connection.
constexpr std::size_t kMaxLineBytes = 1024 * 1024;

} // namespace bingo
