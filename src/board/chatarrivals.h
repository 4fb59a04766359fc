#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace bingo {

// Finds, in each chat text the card reads, the whole lines it has not read
// before. The texts are the chat's last part as the world side keeps it:
// they grow at the end and are cut at the start, and a pushed copy and a
// polled text look alike. A text is lined up with the last one by the
// characters that ended the last whole line read; a text that does not hold
// them (a cleared chat, another world's) is new throughout. A line still
// without its line end waits for it.
class ChatArrivals {
public:
    // How many characters before the end of the last whole line read are kept to find it again.
    static constexpr std::size_t kTailLength = 512;

    // The whole lines of `chat` not read before, in chat order, each with its
    // line end, pointing into `chat`; at most the last `most` of them.
    std::vector<std::string_view> newLines(std::string_view chat, std::size_t most);

private:
    // Where the text not read before starts in `whole` (the text up to the end of its last whole line).
    std::size_t unreadFrom(std::string_view whole) const;

    std::string tail_;        // the last characters read, ending with a line end
    std::size_t readEnd_ = 0; // where they ended in the last text
};

} // namespace bingo
