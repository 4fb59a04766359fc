#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace bingo {

// Every chat line is the speaker, ":  " and what was said, and ends with CR
// LF. No avatar name holds ":  ", so the speaker ends at the first one. An ESP
// the player received shows "ESP from " and its sender as the speaker.
constexpr std::string_view kSpeakerEnd = ":  ";
// The speaker of an ESP the player received, before the sender's name.
constexpr std::string_view kEspPrefix = "ESP from ";

// One chat line read: the one reading of a line that every rule of the card uses.
struct ChatLine {
    std::string_view speaker; // as the chat shows it: for an ESP, "ESP from " and the sender
    std::string_view said;    // what follows the first ":  ", without the line end

    // Whether the player received the line as an ESP rather than hearing it said aloud.
    bool esp() const { return speaker.starts_with(kEspPrefix); }
    // Who the line is from: the speaker, or an ESP's sender.
    std::string_view from() const { return esp() ? speaker.substr(kEspPrefix.size()) : speaker; }
};

// A line with or without its line end; nothing when it holds no ":  ".
std::optional<ChatLine> readChatLine(std::string_view line);

// What `line` says when `speaker` exactly said it aloud or, with `esp`, sent
// it to the player as an ESP: readChatLine's reading, found without searching
// the line for its separator. An empty speaker says nothing.
std::optional<std::string_view> saidBy(std::string_view line, std::string_view speaker, bool esp = false);

// The line without its line end (CR LF, or a lone LF or CR).
std::string_view withoutLineEnd(std::string_view line);

// Calls `each` with every line of `chat` in order, without its line end, and
// the position where the line starts. A last line without a line end counts.
template <class Each>
void forEachChatLine(std::string_view chat, Each&& each)
{
    std::size_t start = 0;
    while (start < chat.size()) {
        const std::size_t feed = chat.find('\n', start);
        const std::size_t end = feed == std::string_view::npos ? chat.size() : feed;
        each(withoutLineEnd(chat.substr(start, end - start)), start);
        start = end + 1;
    }
}

// Where the line holding position `at` of `chat` starts.
std::size_t lineStart(std::string_view chat, std::size_t at);
// Where the next line after the one holding `at` starts; chat.size() when none follows.
std::size_t nextLineStart(std::string_view chat, std::size_t at);
// Where the first line that starts at or after `at` with the byte `first`
// starts; npos when none does. Lines that start otherwise are passed over
// without finding where they end.
std::size_t nextLineStartingWith(std::string_view chat, std::size_t at, char first);

} // namespace bingo
