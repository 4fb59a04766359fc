#pragma once

#include <functional>

#include "link/automarktimer.h"

namespace bingo::test {

// An automark timer whose ticks a test gives by hand: one tick is one period.
class ManualTimer : public AutomarkTimer {
public:
    void setInterval(int ms) override { interval_ = ms; }
    int interval() const override { return interval_; }
    void start() override { active_ = true; }
    void stop() override { active_ = false; }
    bool isActive() const override { return active_; }
    void onTick(std::function<void()> tick) override { tick_ = std::move(tick); }
    // A tick, as the running timer gives one.
    void tick()
    {
        if (active_)
            fire();
    }
    // A tick whatever the timer's state, to show what a late one does.
    void fire()
    {
        if (tick_)
            tick_();
    }
    bool hasTick() const { return static_cast<bool>(tick_); }

private:
    int interval_ = 0;
    bool active_ = false;
    std::function<void()> tick_;
};

} // namespace bingo::test
