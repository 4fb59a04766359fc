#include "link/automark.h"

#include <string>

#include "link/callfinder.h"

namespace bingo {

Automark::Automark(CardModel& model, CompanionLibrary& library, AutomarkTimer& timer)
    : model_(model)
    , library_(library)
    , timer_(timer)
{
    timer_.setInterval(kDefaultPeriod);
    timer_.onTick([this] { tick(); });
    model_.setAutomarkButton([this] { Command3Click(); });
}

Automark::~Automark()
{
    timer_.stop();
    timer_.onTick({});
    model_.setAutomarkButton({});
}

void Automark::tick()
{
    // A tick that arrives while a pass is still running (a dialog's event
    // loop inside the pass) is dropped: passes never overlap.
    if (inPass_)
        return;
    PassFromTimer = true;
    Command3Click();
}

void Automark::Command3Click()
{
    if (!PassFromTimer) {
        if (model_.automarkCaption() == kAutomarkOnCaption) {
            timer_.stop();
            model_.setAutomarkCaption(kAutomarkOffCaption);
            return;
        }
        model_.setAutomarkCaption(kAutomarkOnCaption);
        timer_.start();
    }
    PassFromTimer = false;
    AutomarkPass();
}

void Automark::AutomarkPass()
{
    inPass_ = true;
    const std::string chat = library_.GetWAText(model_.linkName());
    FindCalledNumbers(cutAtLastNewGame(chat), model_.hostName(), model_);
    model_.MarkCalledNumbers();
    model_.setTitle("Bingo Qiv - 1.0.0.0 | " + std::to_string(model_.callBoard().count()) + " number(s) called |");
    inPass_ = false;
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
