/*
 * Picks out the host's own lines from a chat. hostLineOf reads one line through saidBy as the
 * host's line, or as an ESP when it starts with "ESP from ", and drops recovery records. hostLines
 * walks back from the end, collecting until `most` are found, then reverses them into chat order.
 */
#include "chat/hostlines.h"

#include <algorithm>
#include <optional>

#include "chat/chatline.h"
#include "chat/recoveryrecords.h"

namespace bingo {

namespace {

// A marker anywhere in what was said makes it a record, not only at its start.
bool isRecoveryRecord(std::string_view said)
{
    return said.find(RecoveryHeader) != std::string_view::npos || said.find(CardMarker) != std::string_view::npos
           || said.find(NumbersMarker) != std::string_view::npos;
}

} // namespace

std::optional<HostLine> hostLineOf(std::string_view line, std::string_view hostName)
{
    if (hostName.empty())
        return std::nullopt;
    const bool esp = line.starts_with(kEspPrefix);
    const auto said = saidBy(line, hostName, esp);
    if (!said || isRecoveryRecord(*said))
        return std::nullopt;
    return HostLine{std::string(*said), esp};
}

std::vector<HostLine> hostLines(std::string_view chat, std::string_view hostName, std::size_t most)
{
    std::vector<HostLine> lines;
    if (hostName.empty())
        return lines;
    // From the end back, so that a long chat is read only as far as needed.
    for (std::size_t end = chat.size(); end > 0 && lines.size() < most;) {
        // Skipping the byte before `end` passes over the feed ending this line: for "a\nb\n" and
        // end 4, rfind from 2 finds 1, so the line is "b".
        const std::size_t previousEnd = end >= 2 ? chat.rfind('\n', end - 2) : std::string_view::npos;
        const std::size_t start = previousEnd == std::string_view::npos ? 0 : previousEnd + 1;
        const std::string_view line = withoutLineEnd(chat.substr(start, end - start));
        end = start;
        if (auto host = hostLineOf(line, hostName))
            lines.push_back(std::move(*host));
    }
    std::reverse(lines.begin(), lines.end());
    return lines;
}

} // namespace bingo
