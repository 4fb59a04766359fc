/*
 * Picks out the host's own lines from chat text: lines the host says aloud, or ESPs the host sent
 * the player, but never recovery records. hostLines walks back from the chat's end, keeps at most
 * `most` such lines, then returns them in chat order.
 */
#include "host/hostlines.h"

#include <algorithm>
#include <optional>

#include "host/recoveryrecords.h"

namespace bingo {

namespace {

constexpr std::string_view kSpeakerEnd = ":  ";

// What `line` says when its speaker is `speaker`.
std::optional<std::string_view> saidBy(std::string_view line, std::string_view speaker)
{
    // The speaker must be followed by exactly ":  " (a colon and two spaces): "Ann:  hi" with
    // speaker "Ann" gives "hi", while "Anna:  hi" gives nothing.
    if (line.size() < speaker.size() + kSpeakerEnd.size() || !line.starts_with(speaker)
        || line.substr(speaker.size(), kSpeakerEnd.size()) != kSpeakerEnd)
        return std::nullopt;
    return line.substr(speaker.size() + kSpeakerEnd.size());
}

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
    bool esp = false;
    auto said = saidBy(line, hostName);
    // The ESP form is tried only when the plain form fails, and esp is set only when the name
    // after the prefix matches.
    if (!said && line.starts_with(kEspPrefix)) {
        said = saidBy(line.substr(kEspPrefix.size()), hostName);
        esp = said.has_value();
    }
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
        // Searching from end - 2 skips the current line's own feed, so rfind lands on the previous
        // line's feed; with end 1, the line starts at 0.
        const std::size_t previousEnd = end >= 2 ? chat.rfind('\n', end - 2) : std::string_view::npos;
        const std::size_t start = previousEnd == std::string_view::npos ? 0 : previousEnd + 1;
        std::string_view line = chat.substr(start, end - start);
        end = start;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.remove_suffix(1);
        if (auto host = hostLineOf(line, hostName))
            lines.push_back(std::move(*host));
    }
    // The lines were gathered newest first.
    std::reverse(lines.begin(), lines.end());
    return lines;
}

} // namespace bingo
