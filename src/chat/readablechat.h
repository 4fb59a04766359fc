#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace bingo {

// The chat the world side hands over is its last kChatLimit characters, so
// its first line is usually the end of somebody's line: "lol Caller:  I - 17 "
// cut to "Caller:  I - 17 " would read as the host's call. Such a piece is
// nobody's and is never read. A world side says when it cut; one that does
// not is read by count, and a text at the limit counts as cut, since the card
// cannot tell a cut at a line start from one inside a line. A text below the
// limit was never cut: a fresh chat begins with its first line, which
// registration needs.

// Where the readable text of `text`, as the world side gave it, begins once
// it is kept to its last kChatLimit characters: at the start of its first
// whole line. `saidCut`: the world side said it cut the text. The readable
// text of a text with no whole line after a cut is empty.
std::size_t readableChatStart(std::string_view text, bool saidCut);

// Keeps only the readable text of `text` (readableChatStart).
void keepReadableChat(std::string& text, bool saidCut);

// Where a chat text `now` starts in the text read before it, `before`, when
// `now` holds what `before` ended with: before.substr(k) is a prefix of `now`,
// for the k that leaves the most of `before` (the least new text). Nothing
// when they share nothing, as after the chat was replaced. Both texts are
// read from a line start, so where they share text they stand for the same
// lines of the chat.
std::optional<std::size_t> lineUp(std::string_view before, std::string_view now);

} // namespace bingo
