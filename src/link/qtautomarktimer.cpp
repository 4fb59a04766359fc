/*
 * Forwards the automark timer's calls to a repeating QTimer and runs the callback set by onTick on
 * each timeout.
 */
#include "link/qtautomarktimer.h"

namespace bingo {

QtAutomarkTimer::QtAutomarkTimer()
{
    // With the timer as the connection's context, the connection ends with the timer, so the
    // lambda never runs after this object is gone.
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
        if (tick_)
            tick_();
    });
}

void QtAutomarkTimer::setInterval(int milliseconds) { timer_.setInterval(milliseconds); }
int QtAutomarkTimer::interval() const { return timer_.interval(); }
void QtAutomarkTimer::start() { timer_.start(); }
void QtAutomarkTimer::stop() { timer_.stop(); }
bool QtAutomarkTimer::isActive() const { return timer_.isActive(); }
void QtAutomarkTimer::onTick(std::function<void()> tick) { tick_ = std::move(tick); }

} // namespace bingo
