#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "board/boardstate.h"
#include "board/chatarrivals.h"

namespace bingo {

// The chat lines the card has read and the player's claims, each with the
// time it reached the card, oldest first; and the whole lines read, as the
// chat the game under way is found in. A claim is kept after the lines of the
// chat read when it was made, since it answers the calls in them.
class HeardLines {
public:
    static constexpr std::size_t kKeptLines = 400; // chat lines and claims kept with their times

    struct Heard {
        TimeOfDay at = 0;
        std::string text;      // a chat line without its line end, or a claim's words
        bool claim = false;
        std::uint64_t end = 0; // where it ended in all the chat read so far; a claim: where the chat stood
    };
    // A part of the chat read, and where it starts in all the chat read so far.
    struct Chat {
        std::string_view text;
        std::uint64_t start = 0;
    };

    // Keeps the lines of `chat` not read before, stamped with `now()` (asked
    // only when there is one), then the claims waiting. False when it changed
    // nothing: no new line, and a chat was read before.
    bool read(std::string_view chat, const std::function<TimeOfDay()>& now);
    // A claim made at `at`, kept once the event that made it is done with the chat (keepClaims).
    void claimMade(TimeOfDay at, std::string words);
    // Keeps the claims made since the last chat read, after its lines.
    void keepClaims();

    // Whether any chat was read yet.
    bool chatRead() const { return chatRead_; }
    const std::deque<Heard>& lines() const { return heard_; }
    // The whole lines read: the last kChatLimit characters or a little more.
    Chat all() const { return {chat_, chatStart_}; }
    // The last kChatLimit characters read from a line start, as automark's copy holds them.
    Chat kept() const;

    // The host's last `most` lines (an ESP marked "ESP: ") and the claims, oldest first.
    std::vector<TimedLine> words(const std::string& host, std::size_t most) const;
    // The host's answer to the latest claim: its first line after the claim
    // (a new-game line of the host answers nothing), and whether the host has
    // started a new game since, which makes it the last game's answer.
    struct Answer {
        Verdict verdict;
        bool newGameSince = false;
    };
    Answer verdict(const std::string& host) const;

private:
    void keep(Heard heard);

    ChatArrivals arrivals_;
    bool chatRead_ = false;
    std::deque<Heard> heard_;     // oldest first
    std::string chat_;            // the whole lines read, the last kChatLimit characters or a little more
    std::uint64_t chatStart_ = 0; // where chat_ starts in all the chat read so far
    std::vector<Heard> claims_;   // made and not yet kept
};

} // namespace bingo
