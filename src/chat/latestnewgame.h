#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bingo {

// Follows, look after look at the chat's last part, which line started the
// game under way, and tells when another one has. A line is known by where
// it stands in the chat, never by what it or its neighbours say: the host
// says the very same marker for every game, and a short chat before two of
// them reads the same.
class LatestNewGame {
public:
    struct Look {
        std::string_view game; // the chat after the line that started the game (cutAtLastNewGame)
        bool arrived = false;  // that line is another than at the last look
    };

    // Looks at `chat` as cutAtLastNewGame cuts it for `host`. `origin` is
    // where `chat` starts in a text that only grows at its end and names the
    // same text by the same position for as long as it is held (the pushed
    // chat's positions, or polled texts lined up one after another). The
    // first line found is an arrival. A chat with no such line (one scrolled
    // out) arrives nothing, and a change of host only learns the line anew,
    // so that naming the host never reads as a new game.
    Look look(std::string_view chat, std::string_view host, std::uint64_t origin);

private:
    std::optional<std::uint64_t> gameAt_; // where the latest game's text starts
    std::string host_;
};

} // namespace bingo
