#include "link/automark.h"

#include "chat/readablechat.h"
#include "model/chatfeed.h"
#include "model/worldports.h"

namespace bingo {

Automark::Automark(CardModel& model, WorldQueries& queries, AutomarkTimer& timer, ChatFeed* feed)
    : model_(model)
    , queries_(queries)
    , timer_(timer)
    , feed_(feed)
{
    timer_.setInterval(kDefaultSetupPeriod);
    timer_.onTick([this] { tick(); });
    model_.addObserver(this);
    if (feed_)
        chatListener_ = feed_->addChatListener([this](std::string_view chat) {
            // A call is marked, and a win claimed, the moment the host says it.
            if (model_.status().automarkOn())
                passOver(chat, pushedOrigin());
            else if (!inPass_)
                followGame(chat, pushedOrigin());
        });
}

Automark::~Automark()
{
    *alive_ = false;
    timer_.stop();
    timer_.onTick({});
    if (feed_)
        feed_->removeChatListener(chatListener_);
    model_.removeObserver(this);
}

void Automark::automarkChanged()
{
    if (!model_.status().automarkOn())
        timer_.stop();
}

void Automark::tick()
{
    // A tick that comes while the last chat read is still unanswered is
    // dropped: reads never pile up behind a slow world side.
    if (pollInFlight_ || inPass_)
        return;
    passFromTimer_ = true;
    Command3Click();
}

void Automark::Command3Click()
{
    if (!passFromTimer_) {
        if (model_.status().automarkOn()) {
            timer_.stop();
            model_.status().setAutomarkOn(false);
            return;
        }
        model_.status().setAutomarkOn(true);
        timer_.start();
    }
    passFromTimer_ = false;
    AutomarkPass();
}

void Automark::AutomarkPass()
{
    if (feed_ && feed_->watching()) {
        passOver(feed_->chat(), pushedOrigin());
        return;
    }
    if (pollInFlight_)
        return;
    pollInFlight_ = true;
    queries_.GetWAText([this, alive = std::weak_ptr<bool>(alive_)](const std::string& chat) {
        if (alive.expired())
            return;
        pollInFlight_ = false;
        passOver(chat, polledOrigin(chat));
        // Told after the pass, so that the pass never waits for a reader.
        if (polled_)
            polled_(chat);
    });
}

std::uint64_t Automark::pushedOrigin()
{
    lastPushed_ = true;
    return feed_->chatOrigin();
}

std::uint64_t Automark::polledOrigin(std::string_view chat)
{
    // Lined up with the last text read, pushed or polled, a polled text keeps
    // the positions of the lines both hold: the same new-game line is the
    // same game, and a marker said again is another.
    const bool fromFeed = lastPushed_ && feed_;
    const std::string_view last = fromFeed ? std::string_view(feed_->chat()) : std::string_view(polledText_);
    const std::uint64_t lastOrigin = fromFeed ? feed_->chatOrigin() : polledOrigin_;
    if (const auto shared = lineUp(last, chat)) {
        polledOrigin_ = lastOrigin + *shared;
    } else {
        // Another text: placed where no text read before stood, above
        // anything the pushed chat's positions reach.
        polledOrigin_ = unplacedFrom_;
        unplacedFrom_ += chat.size() + 1;
    }
    polledText_.assign(chat);
    lastPushed_ = false;
    return polledOrigin_;
}

void Automark::passOver(std::string_view chat, std::uint64_t origin)
{
    // A tick or new text that comes while a pass runs (a port that answers
    // by running the event loop) is left to the next one: passes never overlap.
    if (inPass_)
        return;
    inPass_ = true;
    const std::string_view game = followGame(chat, origin);
    // The chat only grows at its end: each pass reads only what came since the last.
    const std::uint64_t gameAt = origin + static_cast<std::uint64_t>(game.data() - chat.data());
    model_.callsHeard(calls_.heard(game, gameAt, model_.status().hostName()));
    inPass_ = false;
}

std::string_view Automark::followGame(std::string_view chat, std::uint64_t origin)
{
    const auto look = latestGame_.look(chat, model_.status().hostName(), origin);
    if (look.arrived)
        model_.newGameStarted();
    return look.game;
}

void Automark::Command10Click()
{
    model_.MarkCalledNumbers(2);
}

void Automark::setPeriod(int milliseconds)
{
    if (milliseconds < 1)
        return;
    timer_.setInterval(milliseconds);
}

} // namespace bingo
