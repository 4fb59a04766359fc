#include "link/automark.h"

#include <string>

#include "link/callfinder.h"
#include "model/worldports.h"

namespace bingo {

Automark::Automark(CardModel& model, WorldQueries& queries, AutomarkTimer& timer)
    : model_(model)
    , queries_(queries)
    , timer_(timer)
{
    timer_.setInterval(kDefaultSetupPeriod);
    timer_.onTick([this] { tick(); });
    model_.addObserver(this);
}

Automark::~Automark()
{
    timer_.stop();
    timer_.onTick({});
    model_.removeObserver(this);
}

void Automark::automarkChanged()
{
    if (!model_.status().automarkOn())
        timer_.stop();
}

void Automark::tick()
{
    // A tick that arrives while a pass is still running (a dialog's event
    // loop inside the pass, or a chat read not yet answered) is dropped:
    // passes never overlap.
    if (inPass_)
        return;
    PassFromTimer = true;
    Command3Click();
}

void Automark::Command3Click()
{
    if (!PassFromTimer) {
        if (model_.status().automarkOn()) {
            timer_.stop();
            model_.status().setAutomarkOn(false);
            return;
        }
        model_.status().setAutomarkOn(true);
        timer_.start();
    }
    PassFromTimer = false;
    AutomarkPass();
}

void Automark::AutomarkPass()
{
    inPass_ = true;
    queries_.GetWAText([this](const std::string& chat) {
        FindCalledNumbers(cutAtLastNewGame(chat), model_.status().hostName(), model_);
        model_.MarkCalledNumbers();
        model_.status().setTitle(statusTitle(std::to_string(model_.callBoard().count()) + " number(s) called"));
        inPass_ = false;
    });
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
