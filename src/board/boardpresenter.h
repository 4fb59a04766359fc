#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "chat/announcement.h"
#include "board/boardstate.h"
#include "board/chatarrivals.h"
#include "model/cardmodel.h"

namespace bingo {

// What the game board shows, worked out from the card model and the chat the
// card reads; it draws nothing and sends nothing. Every change it hears of
// (a mark, a registration, a game, the host, a claim, new chat) only asks for
// one refresh soon, so that an automark pass never waits for the board; the
// refresh then recomputes the whole state. New chat lines and claims are kept
// with the time they reached the card; the game under way begins where
// automark cuts the chat, and its calls are found as automark finds them. Listens to the model from construction
// to destruction; the model must outlive it.
class BoardPresenter : public CardModelObserver {
public:
    static constexpr std::size_t kKeptLines = 400;      // chat lines and claims kept with their times
    static constexpr std::size_t kShownWords = 10;      // the host's lines and claims shown
    static constexpr std::size_t kAnnouncementLines = 5; // the host's lines after the marker read for the games

    // `now` reads the time of day; `refreshSoon` asks for refresh() to run
    // once the event under way is done (asked once until it runs).
    BoardPresenter(CardModel& model, std::function<TimeOfDay()> now, std::function<void()> refreshSoon);
    ~BoardPresenter() override;
    BoardPresenter(const BoardPresenter&) = delete;
    BoardPresenter& operator=(const BoardPresenter&) = delete;

    // A chat text the card read (the pushed copy, or a text automark polled):
    // its lines not read before are kept, stamped with the time now.
    void chatRead(std::string_view chat);
    // Recomputes the state; gives what happened since the last refresh that
    // the player should hear of, in order: claims sent, the host's first line
    // after a claim (the verdict), cards come one call away.
    std::vector<BoardAlert> refresh();
    const BoardState& state() const { return state_; }
    // Whether a refresh has been asked for and has not run yet.
    bool refreshDue() const { return refreshDue_; }

    // The games the host named for the game under way, as far as the chat read tells now.
    const Announcement& announced();

    // Shows the arrangement `by` places on from the one shown (wrapping
    // round), when the game lists several; takes effect at the next refresh.
    void step(Selector which, int by);

    // CardModelObserver
    void cellChanged(int card, int cell) override;
    void registrationChanged(int card) override;
    void selectorTextChanged(Selector which) override;
    void hostNameChanged() override;
    void claimMade(const Claim& claim) override;
    void claimsHeldChanged() override;

private:
    struct Heard {
        TimeOfDay at = 0;
        std::string text;    // a chat line without its line end, or a claim's words
        bool claim = false;
        std::uint64_t end = 0; // where it ended in all the chat read so far; a claim: where the chat stood
    };
    struct Choice {
        std::string game; // the selector text the choice was made under
        int index = -1;   // -1: follow the nearest arrangement
    };
    using ToGoByCard = std::array<int, kCardCount + 1>;

    void changed();
    void keep(Heard heard);
    // Keeps the claims made since the last chat read, after its lines.
    void keepClaims();
    // Finds the new-game marker that counts, as automark's cut finds it, and when it came.
    void followGame();
    PatternPicture picture(Selector which, const Game* game, int bestCard);
    // The host's last lines and the claims, newest last.
    void computeWords(const std::string& host);
    // The notice of the game under way and the advice on what to do next.
    void computeAdvice(const std::string& host, const Game* bingo, const Game* jackpot);
    // Whether the cards hold marks or calls that this game's calls do not explain.
    bool marksFromBefore() const;
    // The games the host named for the game under way.
    const Announcement& announcement(const std::string& host);
    // The host's first line after the latest claim.
    Verdict computeVerdict(const std::string& host) const;

    CardModel& model_;
    std::function<TimeOfDay()> now_;
    std::function<void()> refreshSoon_;
    bool refreshDue_ = false;

    ChatArrivals arrivals_;
    bool chatRead_ = false;
    std::deque<Heard> heard_;     // oldest first
    std::string chat_;            // the whole lines read, the last kChatLimit characters or a little more
    std::uint64_t chatStart_ = 0; // where chat_ starts in all the chat read so far

    // The game under way, as found at the last refresh.
    bool markerSeen_ = false;
    std::uint64_t markerEnd_ = 0; // where the marker's line ended
    TimeOfDay markerAt_ = 0;
    bool markerTimeKnown_ = false;
    std::string starter_;         // who said the marker
    std::string host_;            // whose lines are the host's: the host field, or the starter while it names nobody

    Announcement announced_;            // as far as read
    std::string announcementHost_;      // whose lines it was read from
    std::uint64_t announcementMarker_ = 0; // after which marker
    std::uint64_t announcementRead_ = 0;   // read up to here
    std::size_t announcementLines_ = 0;    // the host's lines read for it
    std::vector<Heard> claims_;      // made and not yet kept
    std::vector<BoardAlert> alerts_; // claims since the last refresh
    std::array<Choice, 2> choices_;  // by Selector; forgotten at a new game
    std::array<std::string, 2> lastGame_;  // by Selector: the game at the last refresh
    std::array<ToGoByCard, 2> lastToGo_{}; // by Selector: each card's numbers to go then
    Verdict lastVerdict_;                  // as at the last refresh
    BoardState state_;
};

} // namespace bingo
