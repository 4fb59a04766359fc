#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bingo {

// One line of the host's in the chat: said to all, or sent to the player as an ESP.
struct HostLine {
    std::string said; // what follows the speaker and ":  ", without the line end
    bool esp = false; // an ESP the player received rather than a line said to all

    bool operator==(const HostLine&) const = default;
};

// What one chat line (without its line end) holds when it is the host's: said
// or sent as an ESP by `hostName` exactly as typed, and no recovery record.
std::optional<HostLine> hostLineOf(std::string_view line, std::string_view hostName);

// The last `most` lines the host said or sent the player as ESPs, in chat
// order, leaving out the recovery records. The speaker must be `hostName`
// exactly as typed, or "ESP from " and it; an empty name finds nothing.
std::vector<HostLine> hostLines(std::string_view chat, std::string_view hostName, std::size_t most);

} // namespace bingo
