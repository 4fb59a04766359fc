#pragma once

#include <functional>

namespace bingo {

class CardModel;

// The start-up sequence, one hook per step, run in this order. An unset hook
// is skipped (an unset registration counts as registered).
struct StartupSteps {
    std::function<void()> unregister;        // leave any earlier registration with the client
    std::function<void()> setLinkName;       // "Bingo Qiv"
    std::function<void()> resetCardTallies;
    std::function<void()> fillSelectors;     // both game lists
    std::function<bool()> registerClient;    // false: the program ends here, the window never shows
    std::function<void()> allnew;            // fresh numbers for cards 1 to 10
    std::function<void()> showOnTop;         // the main window, above other windows
    std::function<void()> mixInClock;        // the clock goes into the random generator
    std::function<void()> readSettings;      // the automark period, or the first-run welcome
};

// Runs the steps in order; false when registration ended start-up.
bool runStartup(const StartupSteps& steps);

// Hooks the steps that belong to the card model: the tallies, the fresh
// cards and mixing the clock in.
void bindModelSteps(StartupSteps& steps, CardModel& model);

} // namespace bingo
