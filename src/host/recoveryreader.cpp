#include "host/recoveryreader.h"

#include <algorithm>
#include <vector>

#include "host/recoveryrecords.h"

namespace bingo {

namespace {

struct ChatLine {
    std::string_view speaker;
    std::string_view text;
};

std::vector<ChatLine> chatLines(std::string_view chat)
{
    std::vector<ChatLine> lines;
    std::size_t start = 0;
    while (start < chat.size()) {
        std::size_t end = chat.find('\n', start);
        if (end == std::string_view::npos)
            end = chat.size();
        std::string_view line = chat.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (const auto colon = line.find(":  "); colon != std::string_view::npos)
            lines.push_back({line.substr(0, colon), line.substr(colon + 3)});
        start = end + 1;
    }
    return lines;
}

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Drops everything up to and including the 25th character of the last
// occurrence of `marker`, so that the kept text starts with the marker's
// 26th character.
bool cutAfterLast(std::string& text, const std::string& marker)
{
    const auto p = text.rfind(marker);
    if (p == std::string::npos)
        return false;
    text.erase(0, p + 25);
    return true;
}

bool allDigits(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

RecoveryReading readRecovery(std::string_view chat)
{
    RecoveryReading reading;
    const auto lines = chatLines(chat);

    for (const auto& line : lines)
        if (startsWith(line.speaker, EspPrefix) && line.text.find(RecoveryHeader) != std::string_view::npos)
            reading.headerSender = std::string(line.speaker.substr(EspPrefix.size()));

    // The working text: the accepted ESPs' texts, in chat order.
    std::string working;
    for (const auto& line : lines) {
        if (!startsWith(line.speaker, EspPrefix))
            continue;
        if (reading.headerSender && line.speaker.substr(EspPrefix.size()) != *reading.headerSender)
            continue;
        working.append(line.text).append("\r\n");
    }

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
        // The kept text starts with the marker's last four characters.
        auto& called = reading.called.emplace();
        for (int k = 1; k <= 75; ++k)
            called[k] = working.size() > static_cast<std::size_t>(3 + k) && working[3 + k] == '1';
    }
    return reading;
}

} // namespace bingo
