#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "board/boardstate.h"
#include "board/heardlines.h"
#include "chat/announcement.h"
#include "model/cardmodel.h"

namespace bingo {

// The game under way in the chat heard: the host's new-game line that counts
// (found as automark's cut finds it), when it came, whose lines are the
// host's, and the games the host named for it.
class GameUnderWay {
public:
    // Looks at the chat heard for the game under way; `named` is the host
    // field. True when another game started since the last look.
    bool follow(const HeardLines& heard, const std::string& named);

    // Whether a new-game line was found.
    bool started() const { return markerSeen_; }
    // Where that line ended in all the chat heard: another game, another place; 0 while none was found.
    std::uint64_t startedWhere() const { return markerSeen_ ? markerEnd_ : 0; }
    // Whether the time that line reached the card is known, and that time.
    bool timeKnown() const { return markerTimeKnown_; }
    TimeOfDay startedAt() const { return markerAt_; }
    // Whose lines are the host's: the host field; nobody's while it names no host.
    const std::string& host() const { return host_; }

    // The games the host named for this game, as far as the chat heard tells
    // now: of the host's lines after the new-game line, before the first call
    // and before any claim, the latest that names a game decides it (the bingo
    // game and the jackpot apart); each line is read once.
    const Announcement& announced(const HeardLines& heard);

private:
    bool markerSeen_ = false;
    std::uint64_t markerEnd_ = 0; // where the marker's line ended
    TimeOfDay markerAt_ = 0;
    bool markerTimeKnown_ = false;
    std::string host_;

    Announcement announced_;               // as far as read
    std::string announcementHost_;         // whose lines it was read from
    std::uint64_t announcementMarker_ = 0; // after which marker
    std::uint64_t announcementRead_ = 0;   // read up to here
    bool announcementOver_ = false;        // a call or a claim came: nothing later counts
};

// Whether the cards hold marks, or the card calls, that `thisGame`'s calls do not explain.
bool marksFromBefore(const CardModel& model, const CallBoard& thisGame);

} // namespace bingo
