#include "board/gameunderway.h"

#include <algorithm>

#include "chat/callfinder.h"
#include "chat/chatline.h"
#include "chat/hostlines.h"
#include "chat/newgame.h"
#include "model/cellnumber.h"
#include "model/gametexts.h"

namespace bingo {

bool GameUnderWay::follow(const HeardLines& heard, const std::string& named)
{
    const auto [chat, start] = heard.kept();
    const std::string_view game = cutAtLastNewGame(chat, named);
    const bool seen = game.data() != chat.data() || game.size() != chat.size();
    const std::uint64_t end =
        seen ? start + (game.data() ? static_cast<std::uint64_t>(game.data() - chat.data()) : chat.size()) : 0;
    const bool another = seen != markerSeen_ || end != markerEnd_;
    if (another) {
        // Another game: the time its marker came.
        markerSeen_ = seen;
        markerEnd_ = end;
        markerTimeKnown_ = false;
        const auto& lines = heard.lines();
        for (auto it = lines.rbegin(); seen && it != lines.rend(); ++it)
            if (!it->claim && it->end == end) {
                markerAt_ = it->at;
                markerTimeKnown_ = true;
                break;
            }
    }
    // Nobody's lines count while no host is named, as automark counts none.
    host_ = namesAHost(named) ? named : std::string();
    return another;
}

const Announcement& GameUnderWay::announced(const HeardLines& heard)
{
    // A host corrects a game it misnamed before calling; once the calls
    // begin, or a claim is out, a game named is the next one.
    if (host_ != announcementHost_ || markerEnd_ != announcementMarker_ || !markerSeen_) {
        announcementHost_ = host_;
        announcementMarker_ = markerSeen_ ? markerEnd_ : 0;
        announced_ = {};
        announcementRead_ = announcementMarker_;
        announcementOver_ = false;
    }
    if (!markerSeen_)
        return announced_;
    const auto& lines = heard.lines();
    // From the first entry that may be unread: a claim is kept with the end
    // of the chat read when it was made, which a line read may share.
    auto it = std::lower_bound(lines.begin(), lines.end(), announcementRead_,
                               [](const HeardLines::Heard& h, std::uint64_t read) { return h.end < read; });
    for (; it != lines.end() && !announcementOver_; ++it) {
        if (it->claim) {
            announcementOver_ = true;
            break;
        }
        if (it->end <= announcementRead_)
            continue;
        announcementRead_ = it->end;
        const auto said = hostLineOf(it->text, host_);
        if (!said)
            continue;
        if (FindCalledNumbers(it->text, host_).count() > 0) {
            announcementOver_ = true;
            break;
        }
        const Announcement named = announcedGames(said->said);
        if (named.namesBingo()) {
            announced_.bingo = named.bingo;
            announced_.twoBingo = named.twoBingo;
        }
        if (named.namesJackpot()) {
            announced_.jackpot = named.jackpot;
            announced_.twoJackpot = named.twoJackpot;
        }
    }
    return announced_;
}

bool marksFromBefore(const CardModel& model, const CallBoard& thisGame)
{
    // Numbers the card still holds as called keep being marked by automark.
    for (int n = 1; n <= 75; ++n)
        if (model.callBoard().isCalled(n) && !thisGame.isCalled(n))
            return true;
    // Every card, as the claim hold counts them: a card unregistered with
    // marks would claim on them once registered again.
    for (int card = 1; card <= kCardCount; ++card) {
        for (int cell = 1; cell <= kCellCount; ++cell) {
            if (cell == kCentreCell || !isMarked(model.cards().mark(card, cell)))
                continue;
            const auto n = callBoardIndex(model.cards().number(card, cell));
            if (n && !thisGame.isCalled(*n))
                return true;
        }
    }
    return false;
}

} // namespace bingo
