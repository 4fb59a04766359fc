#pragma once

#include <functional>

namespace bingo {

// The one repeating timer of the program, which drives automark.
class AutomarkTimer {
public:
    virtual ~AutomarkTimer() = default;
    virtual void setInterval(int milliseconds) = 0;
    virtual int interval() const = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    // What each tick runs.
    virtual void onTick(std::function<void()> tick) = 0;
};

} // namespace bingo
