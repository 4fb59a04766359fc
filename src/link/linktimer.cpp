/*
 * Gives each link timer its own single-shot QTimer, made by the factory from qtLinkTimers. The
 * callback passed to start is held until the timeout runs it or stop discards it.
 */
#include "link/linktimer.h"

#include <QTimer>

namespace bingo {

namespace {

class QtLinkTimer : public LinkTimer {
public:
    QtLinkTimer()
    {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // The handler may start the timer again or destroy its owner.
            auto fired = std::move(fired_);
            // Clearing the member after the move leaves it empty for certain, so a later timeout
            // without a new start runs nothing.
            fired_ = {};
            if (fired)
                fired();
        });
    }
    void start(int milliseconds, std::function<void()> fired) override
    {
        fired_ = std::move(fired);
        timer_.start(milliseconds);
    }
    void stop() override
    {
        timer_.stop();
        fired_ = {};
    }
    bool isActive() const override { return timer_.isActive(); }

private:
    QTimer timer_;
    std::function<void()> fired_;
};

} // namespace

LinkTimerFactory qtLinkTimers()
{
    return [] { return std::make_unique<QtLinkTimer>(); };
}

} // namespace bingo
