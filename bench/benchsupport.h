#pragma once

// Quiet stand-ins for what the card core needs around it, so that a
// measurement times the core and nothing of a test's bookkeeping.

#include <cstdint>
#include <functional>
#include <string>

#include "link/automarktimer.h"
#include "model/clock.h"
#include "link/companionlibrary.h"
#include "model/dialogs.h"
#include "model/cardmodel.h"
#include "chatcorpus.h"

namespace bingo::bench {

// A world client held in memory: the chat and the answer to every WhoSaidIt
// are fixed, ESPs go nowhere.
class MemoryLibrary : public CompanionLibrary {
public:
    std::string chat;
    std::string speaker;

    int InitDDE(const std::string&) override { return 1; }
    int WAKillDDE() override { return 1; }
    int WAIsWaThere() override { return 1; }
    std::string GetWAText(const std::string&) override { return chat; }
    std::string WhoSaidIt(const std::string&, const std::string&) override { return speaker; }
    void WAESP(const std::string&, const std::string&, const std::string&) override {}
    void WASpeak(const std::string&, const std::string&) override {}
};

// Every box answered at once, as a player who only clicks OK would.
class SilentDialogs : public Dialogs {
public:
    void message(const std::string&, const std::string&, MessageIcon) override {}
    bool askYesNo(const std::string&, const std::string&) override { return true; }
    AbortRetryIgnore askAbortRetryIgnore(const std::string&, const std::string&) override
    {
        return AbortRetryIgnore::Ignore;
    }
    std::string inputBox(const std::string&, const std::string&, const InputSubject&) override { return {}; }
    std::string openFileName(const FileDialogSettings& s) override { return s.initialName; }
    std::string saveFileName(const FileDialogSettings& s) override { return s.initialName; }
    void beep() override {}
};

class StillClock : public Clock {
public:
    std::uint64_t ticks() override { return 42; }
};

// The measurement runs the passes itself; the timer only keeps its settings.
class IdleTimer : public AutomarkTimer {
public:
    void setInterval(int milliseconds) override { interval_ = milliseconds; }
    int interval() const override { return interval_; }
    void start() override { active_ = true; }
    void stop() override { active_ = false; }
    bool isActive() const override { return active_; }
    void onTick(std::function<void()>) override {}

private:
    int interval_ = 0;
    bool active_ = false;
};

// A player in the middle of a game: ten registered cards, both games
// selected, the host named. Blackout keeps the cards from winning, so that
// a measured pass sends nothing to the host.
inline void playerInGame(CardModel& model)
{
    model.allnew();
    for (int card = 1; card <= kCardCount; ++card)
        model.cardRegistered(card);
    model.status().setSelectorText(Selector::BingoGames, "Blackout");
    model.status().setSelectorText(Selector::JackpotGames, "4 Corners");
    model.status().setHostName(std::string(kHost));
}

} // namespace bingo::bench
