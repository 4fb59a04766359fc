// The host recovery reader over a chat other players write: what it would
// write into the cards and the call board. Whatever the bytes, a card comes
// back only whole (25 two-digit captions) and only where its record stands
// in the chat, the call flags only where the numbers record does, and each
// recovery's sender is the sender of an ESP in the chat.

#include <algorithm>
#include <string>

#include "chat/chattext.h"
#include "fuzzcheck.h"
#include "host/recoveryreader.h"
#include "chat/recoveryrecords.h"

namespace {

using namespace bingo;
using bingo::fuzz::contains;
using bingo::fuzz::require;

bool isTwoDigits(const std::string& caption)
{
    return caption.size() == 2 && caption[0] >= '0' && caption[0] <= '9' && caption[1] >= '0' && caption[1] <= '9';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view chat = bingo::fuzz::bytesOf(data, size);
    for (const RecoveryReading& reading : findRecoveries(chat).recoveries) {
    for (int card = 1; card <= kCardCount; ++card) {
        const auto& cells = reading.cards[card];
        if (!cells)
            continue;
        require(contains(chat, CardMarker + std::to_string(card) + kCurrencySign), "a card comes back only from its record");
        for (int cell = 1; cell <= kCellCount; ++cell)
            require(isTwoDigits((*cells)[cell]), "a recovered caption is two digits");
    }
    require(!reading.cards[0], "there is no card 0");
    if (reading.called) {
        require(contains(chat, NumbersMarker), "call flags come back only from the numbers record");
        require(!(*reading.called)[0], "there is no number 0");
    }
    require(contains(chat, std::string(kEspPrefix) + reading.sender + ":  "), "a recovery's sender sent an ESP in the chat");
    require(isAvatarName(reading.sender), "a recovery's sender is an avatar name");
    require(reading.sender.find('\n') == std::string::npos, "a sender's name holds no line end");
    require(reading.called || std::any_of(reading.cards.begin(), reading.cards.end(), [](const auto& c) { return c.has_value(); }) ||
                contains(chat, CardMarker) || contains(chat, NumbersMarker),
            "a sender without a record has no recovery");
    }
    return 0;
}
