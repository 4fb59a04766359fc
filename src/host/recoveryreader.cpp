#include "host/recoveryreader.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "host/recoveryrecords.h"

namespace bingo {

namespace {

struct EspLine {
    std::string_view sender; // after "ESP from "
    std::string_view text;
};

// The lines "ESP from <sender>:  <text>" of the chat, in order. Only these can
// carry records, so every other line is passed over at its first bytes: the
// walk costs little more than finding the line ends.
std::vector<EspLine> espLines(std::string_view chat)
{
    std::vector<EspLine> lines;
    const char* const text = chat.data();
    std::size_t start = 0;
    while (start < chat.size()) {
        const auto* lineFeed = static_cast<const char*>(std::memchr(text + start, '\n', chat.size() - start));
        const std::size_t end = lineFeed ? static_cast<std::size_t>(lineFeed - text) : chat.size();
        std::string_view line = chat.substr(start, end - start);
        start = end + 1;
        if (line.size() < kEspPrefix.size() || line[0] != kEspPrefix[0]
            || line.compare(0, kEspPrefix.size(), kEspPrefix) != 0)
            continue;
        if (line.back() == '\r')
            line.remove_suffix(1);
        // The speaker ends at the first ":  "; "ESP from " holds none.
        if (const auto colon = line.find(":  "); colon != std::string_view::npos)
            lines.push_back({line.substr(kEspPrefix.size(), colon - kEspPrefix.size()), line.substr(colon + 3)});
    }
    return lines;
}

// Drops everything up to and including the 25th character of the last
// occurrence of `marker`, so that the kept text starts with the marker's
// 26th character.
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
    text.erase(0, p + 25);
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
        if (!cutAfterLast(working, CardMarker + n + "\xA4"))
            continue;
        // The kept text reads " N¤" and the 50 digits, column by column.
        const std::string_view digits = std::string_view(working).substr(2 + n.size(), 50);
        if (digits.size() != 50 || !allDigits(digits))
            continue;
        auto& cells = reading.cards[card].emplace();
        std::size_t at = 0;
        for (int column = 1; column <= 5; ++column)
            for (int cell = column; cell <= kCellCount; cell += 5, at += 2)
                cells[cell] = std::string(digits.substr(at, 2));
    }

    if (cutAfterLast(working, NumbersMarker)) {
        // The kept text starts with the marker's last four characters; the
        // flags end with the record's own line, never reading into the next ESP.
        const std::string_view rest = std::string_view(working).substr(4);
        const std::string_view flags = rest.substr(0, std::min<std::size_t>(75, rest.find_first_of("\r\n")));
        auto& called = reading.called.emplace();
        for (std::size_t k = 1; k <= flags.size(); ++k)
            called[k] = flags[k - 1] == '1';
    }
}

bool holdsRecord(std::string_view text)
{
    return text.find(std::string_view(CardMarker)) != std::string_view::npos ||
           text.find(std::string_view(NumbersMarker)) != std::string_view::npos;
}

} // namespace

bool hasRecoveryHeader(std::string_view chat)
{
    for (const auto& line : espLines(chat))
        if (line.text.find(RecoveryHeader) != std::string_view::npos)
            return true;
    return false;
}

std::vector<RecoveryReading> readRecoveries(std::string_view chat)
{
    const auto lines = espLines(chat);
    struct Sender {
        std::string working; // the texts of the sender's ESPs, in chat order
        RecoveryReading reading;
        bool hasRecord = false;
    };
    std::map<std::string_view, Sender> senders;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& line = lines[i];
        Sender& sender = senders[line.sender];
        sender.working.append(line.text).append("\r\n");
        if (holdsRecord(line.text)) {
            sender.hasRecord = true;
            sender.reading.latestRecord = i;
        }
    }
    std::vector<RecoveryReading> recoveries;
    for (auto& [name, sender] : senders) {
        if (!sender.hasRecord)
            continue;
        sender.reading.sender = std::string(name);
        readRecords(std::move(sender.working), sender.reading);
        recoveries.push_back(std::move(sender.reading));
    }
    std::sort(recoveries.begin(), recoveries.end(),
              [](const RecoveryReading& a, const RecoveryReading& b) { return a.latestRecord < b.latestRecord; });
    return recoveries;
}

} // namespace bingo
