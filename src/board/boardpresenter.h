#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "board/boardstate.h"
#include "board/gameunderway.h"
#include "board/heardlines.h"
#include "chat/announcement.h"
#include "model/cardmodel.h"

namespace bingo {

// What the game board shows, worked out from the card model and the chat the
// card reads; it draws nothing and sends nothing. Every change it hears of
// (a mark, a registration, a game, the host, a claim, new chat) only asks for
// one refresh soon, so that an automark pass never waits for the board; the
// refresh then recomputes the whole state from its parts: the lines heard
// (HeardLines), the game under way (GameUnderWay), the cards' standings and
// the games' pictures (worked out here) and the advice (adviceOn). Listens to
// the model from construction to destruction; the model must outlive it.
class BoardPresenter : public CardModelObserver {
public:
    static constexpr std::size_t kShownWords = 10; // the host's lines and claims shown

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
    // the player should hear of, in order: each of the host's new calls with
    // what it did to the registered cards (the latest call last), claims
    // sent, cards come one call away, a selected game that differs from the
    // one the host named (once for each game named, and not while the cards
    // hold the last game's marks), the host's first line after a claim (the
    // verdict), once, automark switched on while no host is named, and last
    // a new game with what the card needs for it, followed by its calls. The
    // chat read at the first look, or read anew under another host, holds no
    // new game and no new call.
    std::vector<BoardAlert> refresh();
    const BoardState& state() const { return state_; }
    // Whether a refresh has been asked for and has not run yet.
    bool refreshDue() const { return refreshDue_; }

    // The games the host named for the game under way, as far as the chat
    // read tells now; claims made by then count as made before what comes next.
    const Announcement& announced();
    // The game under way as far as the chat read tells now: another game,
    // another value; 0 while no new-game line was found.
    std::uint64_t gameUnderWay();

    // Shows the arrangement `by` places on from the one shown (wrapping
    // round), when the game lists several; takes effect at the next refresh.
    void step(Selector which, int by);

    // CardModelObserver
    void cellChanged(int card, int cell) override;
    void registrationChanged(int card) override;
    void selectorTextChanged(Selector which) override;
    void hostNameChanged() override;
    void automarkChanged() override;
    void claimMade(const Claim& claim) override;
    void claimsHeldChanged() override;

private:
    struct Choice {
        std::string game; // the selector text the choice was made under
        int index = -1;   // -1: follow the nearest arrangement
    };
    using ToGoByCard = std::array<int, kCardCount + 1>;

    void changed();
    // Follows the game under way; another game forgets the player's steps through the pictures.
    void followGame();
    // Every registered card's standings, the pictures, and the cards come one call away.
    void computeStandings(const Game* const (&games)[2], std::vector<BoardAlert>& alerts);
    // A selected game (`games`) that differs from the one the host named, told once for each game named.
    void flagDifferingPicks(const Game* const (&games)[2], std::vector<BoardAlert>& alerts);
    PatternPicture picture(Selector which, const Game* game, int bestCard);
    // The new game and the new calls since the last refresh, put first in `alerts`.
    void tellNews(std::vector<BoardAlert>& alerts);
    // What the new game needs of the player: the words of its alert.
    std::string newGameWords() const;
    // A call and the registered cards that hold its number, marked or not.
    BoardAlert callAlert(int number) const;

    CardModel& model_;
    std::function<TimeOfDay()> now_;
    std::function<void()> refreshSoon_;
    bool refreshDue_ = false;

    HeardLines heard_;
    GameUnderWay game_;
    std::vector<BoardAlert> alerts_;       // claims since the last refresh
    std::array<Choice, 2> choices_;        // by Selector; forgotten at a new game
    std::array<std::string, 2> lastGame_;  // by Selector: the game at the last refresh
    std::array<ToGoByCard, 2> lastToGo_{}; // by Selector: each card's numbers to go then
    std::array<const Game*, 2> flagged_{}; // by Selector: the game named whose differing pick was told; forgotten at a new game
    Verdict lastVerdict_;                  // the answer to the latest claim at the last refresh, shown or not
    bool noHostTold_ = false;              // automark on with no host named was told, and still stands
    // The chat as the player last heard of it: news is what differs.
    bool newsRead_ = false;                // the chat was read by then
    std::string newsHost_;                 // whose lines were the host's
    std::uint64_t newsGame_ = 0;           // the game under way
    CallBoard newsCalls_;                  // its calls
    BoardState state_;
};

} // namespace bingo
