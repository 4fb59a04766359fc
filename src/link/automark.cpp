#include "link/automark.h"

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
                passOver(chat, feed_->chatOrigin());
            else if (!inPass_)
                followGame(chat);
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
        passOver(feed_->chat(), feed_->chatOrigin());
        return;
    }
    if (pollInFlight_)
        return;
    pollInFlight_ = true;
    queries_.GetWAText([this, alive = std::weak_ptr<bool>(alive_)](const std::string& chat) {
        if (alive.expired())
            return;
        pollInFlight_ = false;
        passOver(chat, std::nullopt);
        // Told after the pass, so that the pass never waits for a reader.
        if (polled_)
            polled_(chat);
    });
}

void Automark::passOver(std::string_view chat, std::optional<std::uint64_t> origin)
{
    // A tick or new text that comes while a pass runs (a port that answers
    // by running the event loop) is left to the next one: passes never overlap.
    if (inPass_)
        return;
    inPass_ = true;
    const std::string_view game = followGame(chat);
    // The pushed chat only grows at its end: each pass reads only what came since the last.
    const auto gameAt = origin ? std::optional(*origin + static_cast<std::uint64_t>(game.data() - chat.data()))
                               : std::nullopt;
    model_.callsHeard(calls_.heard(game, gameAt, model_.status().hostName()));
    inPass_ = false;
}

std::string_view Automark::followGame(std::string_view chat)
{
    const auto look = latestGame_.look(chat, model_.status().hostName());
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
