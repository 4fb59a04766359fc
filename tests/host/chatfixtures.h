#pragma once

// Chat texts written the way the world shows them, and recovery records
// written the way the host's hosting tool sends them.

#include <map>
#include <set>
#include <string>

#include "chat/recoveryrecords.h"

namespace bingo::test {

inline std::string line(const std::string& speaker, const std::string& text) { return speaker + ":  " + text + "\r\n"; }
inline std::string espLine(const std::string& sender, const std::string& text) { return line("ESP from " + sender, text); }

// A card's 50 digits, column by column, from its rows ("05 17 34 50 63/12 22 ...").
inline std::string columnDigits(const std::string& rows)
{
    std::string flat;
    for (char c : rows)
        if (c >= '0' && c <= '9')
            flat += c;
    std::string digits;
    for (int column = 0; column < 5; ++column)
        for (int row = 0; row < 5; ++row)
            digits += flat.substr(2 * (5 * row + column), 2);
    return digits;
}

inline std::string cardRecord(int card, const std::string& digits) { return CardMarker + std::to_string(card) + kCurrencySign + digits; }

inline std::string numbersRecord(const std::set<int>& called)
{
    std::string flags;
    for (int k = 1; k <= 75; ++k)
        flags += called.count(k) ? '1' : '0';
    return NumbersMarker + flags;
}

// One whole recovery send as ESPs from `host`: the header, the card records, the numbers record.
inline std::string recoverySend(const std::string& host, const std::map<int, std::string>& cards,
                                const std::set<int>& called)
{
    std::string chat = espLine(host, RecoveryHeader);
    for (const auto& [card, digits] : cards)
        chat += espLine(host, cardRecord(card, digits));
    return chat + espLine(host, numbersRecord(called));
}

// A host named outside Latin-1, an impostor one letter apart, and names that are no names.
inline const std::string kCircumflexHost = "\xC4\x88" "aller"; // Ĉaller
inline const std::string kImpostor = "\xC5\x9C" "aller";       // Ŝaller
inline const std::string kTooLongName(256, 'x');
inline const std::string kUnpairedSurrogateName = "Cal\xED\xA0\x80";

// Two cards to recover, and the digits of a card that is all low numbers of each column.
inline const std::string kCardA = columnDigits("05 17 34 50 63/12 22 41 47 70/01 30 99 58 61/09 19 38 52 75/14 28 45 60 66");
inline const std::string kCardB = columnDigits("02 16 31 46 62/03 18 32 48 64/04 20 99 49 65/06 21 33 51 67/07 23 35 53 68");

} // namespace bingo::test
