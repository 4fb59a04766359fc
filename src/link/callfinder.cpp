#include "link/callfinder.h"

#include <cstring>
#include <optional>
#include <string>

namespace bingo {

namespace {

constexpr std::string_view kCallSeparator = ":  ";
constexpr std::string_view kLetterTail = " - ";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The number called by what follows "X - " on a call line, or 0. `rest` runs
// on to the end of the chat; at most its first three bytes are read.
int calledNumber(char letter, std::string_view rest)
{
    // The smallest number of each column: B 1..15, I 16..30, N 31..45, G 46..60, O 61..75.
    int first = 0;
    switch (letter) {
    case 'B': first = 1; break;
    case 'I': first = 16; break;
    case 'N': first = 31; break;
    case 'G': first = 46; break;
    case 'O': first = 61; break;
    default: return 0;
    }
    // No leading zero: "B - 05" is not how the host calls 5.
    if (rest.empty() || !isDigit(rest[0]) || rest[0] == '0')
        return 0;
    const bool twoDigits = rest.size() > 1 && isDigit(rest[1]);
    const int n = twoDigits ? (rest[0] - '0') * 10 + (rest[1] - '0') : rest[0] - '0';
    if (letter == 'B') {
        // A B number must not run on into another digit: "B - 1" is not in "B - 12".
        const std::size_t length = twoDigits ? 2 : 1;
        if (rest.size() > length && isDigit(rest[length]))
            return 0;
    }
    return n >= first && n <= first + 14 ? n : 0;
}

} // namespace

namespace {

// The chat from the line after the host's last marker line, or nothing when the host said none.
std::optional<std::string_view> afterHostsLastMarker(std::string_view chat, std::string_view hostName)
{
    std::string needle(hostName);
    needle.append(kCallSeparator).append(kNewGameMarker);
    std::optional<std::size_t> from;
    for (auto at = chat.find(needle); at != std::string_view::npos; at = chat.find(needle, at + 1))
        if (at == 0 || chat[at - 1] == '\n')
            from = at + needle.size();
    if (!from)
        return std::nullopt;
    const auto lineEnd = chat.find('\n', *from);
    return lineEnd == std::string_view::npos ? std::string_view() : chat.substr(lineEnd + 1);
}

} // namespace

std::string_view cutAtLastNewGame(std::string_view chat, std::string_view hostName)
{
    if (namesAHost(hostName))
        return afterHostsLastMarker(chat, hostName).value_or(chat);
    // Cutting after each first marker in turn, as a reader of the chat would,
    // ends after the last one. The rest of the marker's own line goes too:
    // the host's marker line ends there, and anything else on it was said by
    // whoever said the marker, so it must not read as the start of a host's line.
    std::size_t from = 0;
    for (auto at = chat.find(kNewGameMarker); at != std::string_view::npos; at = chat.find(kNewGameMarker, from))
        from = at + kNewGameMarker.size();
    if (from == 0)
        return chat;
    const auto lineEnd = chat.find('\n', from);
    return lineEnd == std::string_view::npos ? std::string_view() : chat.substr(lineEnd + 1);
}

void FindCalledNumbers(std::string_view chat, std::string_view hostName, CallBoard& board)
{
    if (hostName.empty())
        return;
    // One walk over the line starts: the prefix test rejects almost every
    // line at its first byte, so the cost stays close to finding the lines.
    const std::size_t prefix = hostName.size() + kCallSeparator.size() + 1 + kLetterTail.size();
    const char* const text = chat.data();
    const std::size_t size = chat.size();
    std::size_t start = 0;
    while (start < size) {
        const std::size_t left = size - start;
        const char* line = text + start;
        if (left > prefix && line[0] == hostName[0] && std::memcmp(line, hostName.data(), hostName.size()) == 0) {
            const char* after = line + hostName.size();
            if (std::memcmp(after, kCallSeparator.data(), kCallSeparator.size()) == 0
                && std::memcmp(after + kCallSeparator.size() + 1, kLetterTail.data(), kLetterTail.size()) == 0) {
                const char letter = after[kCallSeparator.size()];
                if (const int n = calledNumber(letter, chat.substr(start + prefix)))
                    board.setCalled(n);
            }
        }
        const void* lineFeed = std::memchr(line, '\n', left);
        if (!lineFeed)
            break;
        start = static_cast<std::size_t>(static_cast<const char*>(lineFeed) - text) + 1;
    }
}

void FindCalledNumbers(std::string_view chat, std::string_view hostName, CardModel& model)
{
    CallBoard found;
    FindCalledNumbers(chat, hostName, found);
    for (int n = 1; n <= 75; ++n)
        if (found.isCalled(n))
            model.setCalled(n);
}

} // namespace bingo
