#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "link/linktimer.h"

namespace bingo::test {

// The world link's timers, run out by hand: a limit passes when the test says
// so, never because the machine was slow, and no test waits for one.
class ManualLinkTimers {
public:
    struct Timer : LinkTimer {
        int milliseconds = 0;
        int starts = 0;
        std::function<void()> fired;
        bool active = false;
        void start(int ms, std::function<void()> f) override
        {
            milliseconds = ms;
            ++starts;
            fired = std::move(f);
            active = true;
        }
        void stop() override
        {
            active = false;
            fired = {};
        }
        bool isActive() const override { return active; }
    };

    LinkTimerFactory factory()
    {
        return [this] {
            auto timer = std::make_unique<Owned>(*this);
            live_.push_back(timer.get());
            return std::unique_ptr<LinkTimer>(std::move(timer));
        };
    }

    // The running timers of `milliseconds` (every running one for 0).
    std::vector<Timer*> running(int milliseconds = 0) const
    {
        std::vector<Timer*> found;
        for (Timer* t : live_)
            if (t->active && (milliseconds == 0 || t->milliseconds == milliseconds))
                found.push_back(t);
        return found;
    }
    // Lets every running timer of `milliseconds` (every one for 0) run out; the count that did.
    int expire(int milliseconds = 0)
    {
        int count = 0;
        for (Timer* t : running(milliseconds)) {
            // A timer may be destroyed by an earlier one's handler.
            if (std::find(live_.begin(), live_.end(), t) == live_.end() || !t->active)
                continue;
            auto fired = std::move(t->fired);
            t->active = false;
            t->fired = {};
            ++count;
            if (fired)
                fired();
        }
        return count;
    }

private:
    struct Owned : Timer {
        explicit Owned(ManualLinkTimers& owner) : owner_(owner) {}
        ~Owned() override { std::erase(owner_.live_, static_cast<Timer*>(this)); }
        ManualLinkTimers& owner_;
    };
    std::vector<Timer*> live_;
};

} // namespace bingo::test
