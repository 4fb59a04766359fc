#pragma once

#include <functional>
#include <memory>

namespace bingo {

// A one-shot timer of the world link: the 2-s call limit, the watch's
// silence limit, the pause before asking to watch again. Tests put in one
// they fire by hand, so that no test waits for a limit to pass.
class LinkTimer {
public:
    virtual ~LinkTimer() = default;
    // (Re)starts it: `fired` runs once, `milliseconds` from now, unless stopped first.
    virtual void start(int milliseconds, std::function<void()> fired) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

// Makes the link's timers.
using LinkTimerFactory = std::function<std::unique_ptr<LinkTimer>()>;

// Timers of the thread's event loop.
LinkTimerFactory qtLinkTimers();

} // namespace bingo
