#pragma once

#include "link/automarktimer.h"
#include "model/cardmodel.h"
#include "model/companionlibrary.h"

namespace bingo {

// Watches the chat for the host's calls and marks them on every registered
// card. On and off is the caption of `Command3` in the model; the timer runs
// exactly while it is on. Installs itself as the model's automark button and
// as the timer's tick, and removes itself again when destroyed; the model and
// the timer must outlive it.
class Automark {
public:
    static constexpr int kDefaultPeriod = 500; // ms, until the settings say otherwise

    Automark(CardModel& model, CompanionLibrary& library, AutomarkTimer& timer);
    ~Automark();
    Automark(const Automark&) = delete;
    Automark& operator=(const Automark&) = delete;

    // The automark button: off -> on with a pass at once; on -> off with no
    // pass. A tick of the timer runs it with PassFromTimer set: a pass only.
    void Command3Click();
    // Reads the chat, finds the calls after the last new-game marker, marks
    // them and shows how many numbers are called in the title.
    void AutomarkPass();
    // Marks the called numbers on cards 1 and 2 only; reads no chat, sets no title.
    void Command10Click();
    // The timer's interval in ms, in either state; values below 1 are ignored.
    void setPeriod(int milliseconds);
    int period() const { return timer_.interval(); }

private:
    void tick();

    CardModel& model_;
    CompanionLibrary& library_;
    AutomarkTimer& timer_;
    bool PassFromTimer = false;
    bool inPass_ = false;
};

} // namespace bingo
