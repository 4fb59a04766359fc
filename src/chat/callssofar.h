#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/callboard.h"

namespace bingo {

// The host's calls in a game's text that grows at its end, each line read
// once: a pass over text the card has read before reads only the lines that
// came since, and what it gives is what FindCalledNumbers gives on the whole
// text. A line without its line end yet is read at every pass until it has
// one: "B - 1" cut short of "B - 12" counts only while it stands so.
class CallsSoFar {
public:
    // The calls in `game` for `host`. `at` is where `game` starts in a text
    // that only grows at its end and never changes what it holds at a
    // position (the pushed chat's positions); text from anywhere else has no
    // position and is read whole.
    const CallBoard& heard(std::string_view game, std::optional<std::uint64_t> at, std::string_view host);

private:
    std::optional<std::uint64_t> gameAt_; // where the game read last began; nothing: read whole
    std::string host_;
    std::size_t read_ = 0; // how much of the game's text was read, up to a line end
    CallBoard heard_;        // the calls on the lines read up to their line ends
    CallBoard withLastLine_; // and on the line after them
};

} // namespace bingo
