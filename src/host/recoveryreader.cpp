#include "host/recoveryreader.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "chat/chatline.h"
#include "chat/chattext.h"
#include "chat/recoveryrecords.h"

namespace bingo {

namespace {

struct EspLine {
    std::string_view sender; // after "ESP from "
    std::string_view text;
};

// The ESPs of the chat, in order, from senders with an avatar name. Only these
// can carry records, so the walk goes from one "ESP from " to the next and
// looks only at those that start a line: it never stops at the other lines.
std::vector<EspLine> espLines(std::string_view chat)
{
    std::vector<EspLine> lines;
    for (std::size_t at = chat.find(kEspPrefix); at != std::string_view::npos; at = chat.find(kEspPrefix, at)) {
        if (at != 0 && chat[at - 1] != '\n') {
            at += 1;
            continue;
        }
        const std::size_t feed = chat.find('\n', at);
        const std::size_t end = feed == std::string_view::npos ? chat.size() : feed;
        // A sender that is no name (too long, not valid Unicode) is nobody's:
        // its records can rebuild nothing and name no host.
        if (const auto line = readChatLine(withoutLineEnd(chat.substr(at, end - at))); line && isAvatarName(line->from()))
            lines.push_back({line->from(), line->said});
        at = end;
    }
    return lines;
}

// Drops everything up to and including the last occurrence of `marker`, so
// that the kept text starts with what follows it.
bool cutAfterLast(std::string& text, const std::string& marker)
{
    // The last occurrence is found forwards: find skips ahead on the marker's
    // first byte, where rfind would compare the marker at every position.
    const std::string_view view(text);
    auto p = view.find(marker);
    if (p == std::string_view::npos)
        return false;
    for (auto next = view.find(marker, p + 1); next != std::string_view::npos; next = view.find(marker, next + 1))
        p = next;
    text.erase(0, p + marker.size());
    return true;
}

bool allDigits(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

namespace {

// One sender's records read from the texts of that sender's ESPs, in chat order.
void readRecords(std::string working, RecoveryReading& reading)
{
    for (int card = 1; card <= kCardCount; ++card) {
        const std::string n = std::to_string(card);
        if (!cutAfterLast(working, CardMarker + n + kCurrencySign))
            continue;
        // The kept text starts with the 50 digits, column by column.
        const std::string_view digits = std::string_view(working).substr(0, 50);
        if (digits.size() != 50 || !allDigits(digits))
            continue;
        auto& cells = reading.cards[card].emplace();
        std::size_t at = 0;
        for (int column = 1; column <= 5; ++column)
            for (int cell = column; cell <= kCellCount; cell += 5, at += 2)
                cells[cell] = std::string(digits.substr(at, 2));
    }

    if (cutAfterLast(working, NumbersMarker)) {
        // The flags follow the marker, one character each, and end with the
        // record's own line, never reading into the next ESP.
        const std::string_view rest = std::string_view(working);
        const std::string_view line = rest.substr(0, rest.find_first_of("\r\n"));
        const std::string_view flags = firstCharacters(line, 75);
        auto& called = reading.called.emplace();
        std::size_t k = 1;
        for (std::size_t at = 0; at < flags.size(); ++at) {
            // A flag of several bytes is one character: only its first byte moves k on.
            if ((static_cast<unsigned char>(flags[at]) & 0xC0) == 0x80)
                continue;
            called[k++] = flags[at] == '1';
        }
    }
}

bool holdsRecord(std::string_view text)
{
    return text.find(std::string_view(CardMarker)) != std::string_view::npos ||
           text.find(std::string_view(NumbersMarker)) != std::string_view::npos;
}

} // namespace

RecoveryFindings findRecoveries(std::string_view chat)
{
    RecoveryFindings found;
    const auto lines = espLines(chat);
    // Only a sender with a record gets a reading: an evening's ESPs come
    // from many senders, and a reading holds ten whole cards.
    struct Sender {
        std::string working; // the texts of the sender's ESPs, in chat order
        std::optional<std::size_t> latestRecord;
    };
    std::map<std::string_view, Sender> senders;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& line = lines[i];
        found.header = found.header || line.text.find(RecoveryHeader) != std::string_view::npos;
        Sender& sender = senders[line.sender];
        sender.working.append(line.text).append("\r\n");
        if (holdsRecord(line.text))
            sender.latestRecord = i;
    }
    for (auto& [name, sender] : senders) {
        if (!sender.latestRecord)
            continue;
        RecoveryReading& reading = found.recoveries.emplace_back();
        reading.sender = std::string(name);
        reading.latestRecord = *sender.latestRecord;
        readRecords(std::move(sender.working), reading);
    }
    std::sort(found.recoveries.begin(), found.recoveries.end(),
              [](const RecoveryReading& a, const RecoveryReading& b) { return a.latestRecord < b.latestRecord; });
    return found;
}

} // namespace bingo
