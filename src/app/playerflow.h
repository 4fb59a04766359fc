#pragma once

#include <functional>

#include <QObject>

#include "model/worldports.h"

namespace bingo {

// The world's answers to what the player started (registering a card, a
// recovery, the diagnostic buttons), given as a modal box would: while one
// is awaited the windows keep drawing and automark keeps marking, but no
// other player command starts (clicks and keys are set aside) and the
// cursor says the program is busy. The steps of each flow keep their order,
// and what the card would start by itself waits until the flow is over.
class PlayerFlow : public QObject, public WorldQueries {
public:
    explicit PlayerFlow(WorldQueries& world);
    ~PlayerFlow() override;

    void GetWAText(std::function<void(std::string)> done) override;
    void WhoSaidIt(const std::string& text, std::function<void(std::string)> done) override;

    // True while a flow is under way: an answer awaited, or the step an answer
    // runs (a box it shows included, which runs the event loop).
    bool busy() const { return waiting_ > 0 || stepping_ > 0; }
    // Runs `idle` from the event loop after each flow is over, unless another began by then.
    void onIdle(std::function<void()> idle) { idle_ = std::move(idle); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Wraps a continuation so that the flow counts as waiting until it has run.
    std::function<void(std::string)> waitingFor(std::function<void(std::string)> done);
    void began();
    void ended();

    WorldQueries& world_;
    int waiting_ = 0;  // answers awaited
    int stepping_ = 0; // steps running
    std::function<void()> idle_;
};

} // namespace bingo
