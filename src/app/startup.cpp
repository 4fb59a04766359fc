/*
 * Runs the start-up hooks in a fixed order, skipping any that are unset, and binds the three hooks
 * that call the card model.
 */
#include "app/startup.h"

#include "model/cardmodel.h"

namespace bingo {

namespace {

void run(const std::function<void()>& step)
{
    if (step)
        step();
}

} // namespace

bool runStartup(const StartupSteps& steps)
{
    run(steps.unregister);
    run(steps.setLinkName);
    run(steps.resetCardTallies);
    run(steps.fillSelectors);
    // A false registration ends start-up before fresh cards, the window or settings; an unset
    // registerClient goes on as if registered.
    if (steps.registerClient && !steps.registerClient())
        return false;
    run(steps.allnew);
    run(steps.showOnTop);
    run(steps.mixInClock);
    run(steps.readSettings);
    return true;
}

void bindModelSteps(StartupSteps& steps, CardModel& model)
{
    steps.resetCardTallies = [&model] { model.ResetCardTallies(); };
    steps.allnew = [&model] { model.allnew(); };
    steps.mixInClock = [&model] { model.mixInClock(); };
}

} // namespace bingo
