#include "chat/callfinder.h"

#include <string>

#include "chat/chatline.h"

namespace bingo {

namespace {

constexpr std::string_view kLetterTail = " - ";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The number called by what follows "X - " on a call line, or 0. `rest` is
// the rest of the line; at most its first three bytes are read.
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

void FindCalledNumbers(std::string_view chat, std::string_view hostName, CallBoard& board)
{
    if (hostName.empty())
        return;
    // Only the host's lines are read to their end: the first byte rejects
    // almost every line without finding where it ends, and the speaker at
    // the line's head most of the rest.
    const std::size_t head = hostName.size() + kSpeakerEnd.size();
    for (std::size_t start = nextLineStartingWith(chat, 0, hostName[0]); start != std::string_view::npos;
         start = nextLineStartingWith(chat, start + 1, hostName[0])) {
        if (!saidBy(chat.substr(start, head), hostName))
            continue;
        const auto said = saidBy(chat.substr(start, nextLineStart(chat, start) - start), hostName);
        if (said && said->size() > kLetterTail.size() && said->substr(1, kLetterTail.size()) == kLetterTail) {
            if (const int n = calledNumber((*said)[0], said->substr(1 + kLetterTail.size())))
                board.setCalled(n);
        }
    }
}

CallBoard FindCalledNumbers(std::string_view chat, std::string_view hostName)
{
    CallBoard found;
    FindCalledNumbers(chat, hostName, found);
    return found;
}

} // namespace bingo
