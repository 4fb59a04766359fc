#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "chat/callssofar.h"
#include "chat/latestnewgame.h"
#include "link/automarktimer.h"
#include "model/cardmodel.h"

namespace bingo {

class ChatFeed;
class WorldQueries;

// Watches the chat for the host's calls and marks them on every registered
// card. Whether it is on is the model's; the timer runs exactly while it is
// on, and stops when anything (a full clear) switches it off. While the chat
// is pushed (a feed that is watching), a pass runs as each new line arrives
// and every tick passes over the feed's copy without asking the world;
// otherwise each tick asks for the chat. Installs itself as the timer's tick
// and the model's observer, and removes itself again when destroyed; the
// model, the timer and the feed must outlive it. Whether on or off, it tells
// the model when the host's new-game line reaches the card (pushed chat, or
// a chat it polled), before any call of that game is marked.
class Automark : public CardModelObserver {
public:
    Automark(CardModel& model, WorldQueries& queries, AutomarkTimer& timer, ChatFeed* feed = nullptr);
    ~Automark() override;
    Automark(const Automark&) = delete;
    Automark& operator=(const Automark&) = delete;

    // The automark button: off -> on with a pass at once; on -> off with no
    // pass. A tick of the timer runs it with passFromTimer_ set: a pass only.
    void Command3Click();
    // Reads the chat, finds the calls after the last new-game marker, marks
    // them and shows how many numbers are called in the title.
    void AutomarkPass();
    // The off-window "AutoMark": marks the called numbers on cards 1 and 2
    // only; reads no chat, sets no title.
    void Command10Click();
    // The timer's interval in ms, in either state; values below 1 are ignored.
    void setPeriod(int milliseconds);
    int period() const { return timer_.interval(); }

    // `read` gets each chat text a pass asks the world for (while the chat is
    // not pushed), after the pass is done with it; one reader at a time.
    void onPolledChat(std::function<void(std::string_view chat)> read) { polled_ = std::move(read); }

    // CardModelObserver: switched off elsewhere, the timer stops.
    void automarkChanged() override;

private:
    void tick();
    // Finds the calls in a chat text and tells the model what was heard, once;
    // `origin`: where the text stands among all the chat read (see ChatFeed::chatOrigin).
    void passOver(std::string_view chat, std::uint64_t origin);
    // Tells the model of a new-game line that reached the card; gives the chat after it.
    std::string_view followGame(std::string_view chat, std::uint64_t origin);
    // Where the feed's copy stands, which a pass is about to read.
    std::uint64_t pushedOrigin();
    // Where a polled text stands, found by lining it up with the last text read.
    std::uint64_t polledOrigin(std::string_view chat);

    CardModel& model_;
    WorldQueries& queries_;
    AutomarkTimer& timer_;
    ChatFeed* feed_;
    int chatListener_ = 0;
    std::function<void(std::string_view)> polled_;
    LatestNewGame latestGame_;
    CallsSoFar calls_;
    std::string polledText_;        // the last polled text, to line the next one up with
    std::uint64_t polledOrigin_ = 0; // where it stands
    bool lastPushed_ = false;       // the last text read was the feed's copy
    // Where a text that lines up with none read before is placed: far above
    // anything the pushed chat's positions reach, and past every such text.
    std::uint64_t unplacedFrom_ = std::uint64_t{1} << 62;
    bool passFromTimer_ = false; // the click comes from the timer: a pass, no switching
    bool pollInFlight_ = false; // a chat read is asked and not yet answered
    bool inPass_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace bingo
