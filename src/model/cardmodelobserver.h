#pragma once

#include <algorithm>
#include <vector>

namespace bingo {

enum class Selector { BingoGames, JackpotGames };

// A win claim the card decided to send to the host; card 0 = no card (the
// BINGO and JACKPOT buttons, and every jackpot claim).
struct Claim {
    enum class Kind { Bingo, Jackpot };
    Kind kind;
    int card = 0;
    bool operator==(const Claim&) const = default;
};

// Told of every change of what the card shows, and of every claim as it is
// decided, in the order they happen. Cards 1..10, cells 1..25.
class CardModelObserver {
public:
    virtual ~CardModelObserver() = default;
    virtual void cellChanged(int /*card*/, int /*cell*/) {} // number or mark
    virtual void registrationChanged(int /*card*/) {}
    virtual void titleChanged() {}
    virtual void selectorTextChanged(Selector) {}
    virtual void hostNameChanged() {}
    virtual void automarkChanged() {}     // switched on or off
    virtual void claimMade(const Claim&) {} // to be sent now, before anything else changes
    virtual void claimsHeldChanged() {}     // automatic claims held or let go again
};

// The listeners of one model, shared by its parts. A listener may remove
// itself while being told.
class ObserverList {
public:
    void add(CardModelObserver* observer) { observers_.push_back(observer); }
    void remove(CardModelObserver* observer)
    {
        observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
    }
    template <typename F> void notify(F f) const
    {
        for (auto* o : std::vector<CardModelObserver*>(observers_))
            f(*o);
    }

private:
    std::vector<CardModelObserver*> observers_;
};

} // namespace bingo
