#pragma once

#include <functional>

#include <QTimer>

#include "link/automarktimer.h"

namespace bingo {

// The automark timer on a QTimer of the thread that creates it.
class QtAutomarkTimer : public AutomarkTimer {
public:
    QtAutomarkTimer();

    void setInterval(int milliseconds) override;
    int interval() const override;
    void start() override;
    void stop() override;
    bool isActive() const override;
    void onTick(std::function<void()> tick) override;

private:
    QTimer timer_;
    std::function<void()> tick_;
};

} // namespace bingo
