#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace bingo {

// Follows, look after look at the chat's last part, which line started the
// game under way, and tells when another one has. The texts grow at the end
// and lose their start, so a line is known again by what it ends and begins
// rather than by where it stands.
class LatestNewGame {
public:
    // How many characters before and after the line are kept to know it again.
    static constexpr std::size_t kKept = 256;

    struct Look {
        std::string_view game; // the chat after the line that started the game (cutAtLastNewGame)
        bool arrived = false;  // that line is another than at the last look
    };

    // Looks at the chat as cutAtLastNewGame cuts it for `host`. The first
    // line found is an arrival. A chat with no such line (one scrolled out)
    // arrives nothing, and a change of host only learns the line anew, so that
    // naming the host never reads as a new game.
    Look look(std::string_view chat, std::string_view host);

private:
    bool seen_ = false;
    std::string host_;
    std::string before_;           // the last characters up to the end of the line
    std::string after_;            // the first characters after it
    std::size_t gameLength_ = 0;   // how long the game's text was
};

} // namespace bingo
