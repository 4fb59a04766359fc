#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bingo {

constexpr const char* kRenumberingTitle = "Bingo Qiv - Registered Card";

// The Yes/No question put to the player before other numbers replace those
// the host holds: `cards` are the registered cards concerned (1..10, at
// least one, ascending), `doing` the command asked for ("Deal new numbers").
std::string renumberingQuestion(const std::vector<int>& cards, std::string_view doing);

} // namespace bingo
