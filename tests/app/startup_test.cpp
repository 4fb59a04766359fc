/*
 * Tests runStartup with hooks that record their names. The nine hooks run in a fixed order, and a
 * false registration stops the run right after "register". Unset hooks are skipped, and a missing
 * registration counts as done. With bindModelSteps, the model's hooks have dealt full cards by the
 * time showOnTop runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/startup.h"
#include "support/wiredcard.h"
#include "model/cardmodel.h"
#include "support/fakes.h"

namespace bingo {
namespace {

// Every hook writes its name into the log; registration answers as told.
StartupSteps recordingSteps(std::vector<std::string>& log, bool registers)
{
    // Each step is a closure that logs its name. It holds log by reference, so the vector must
    // outlive the steps, as it does in every test below.
    auto step = [&log](const char* name) { return [&log, name] { log.push_back(name); }; };
    StartupSteps s;
    s.unregister = step("unregister");
    s.setLinkName = step("setLinkName");
    s.resetCardTallies = step("resetCardTallies");
    s.fillSelectors = step("fillSelectors");
    // The only hook with a result, and that result decides whether the later steps run.
    s.registerClient = [&log, registers] {
        log.push_back("register");
        return registers;
    };
    s.allnew = step("allnew");
    s.showOnTop = step("showOnTop");
    s.mixInClock = step("mixInClock");
    s.readSettings = step("readSettings");
    return s;
}

TEST(Startup, RunsTheNineStepsInOrder)
{
    std::vector<std::string> log;
    EXPECT_TRUE(runStartup(recordingSteps(log, true)));
    EXPECT_EQ(log, (std::vector<std::string>{"unregister", "setLinkName", "resetCardTallies", "fillSelectors",
                                             "register", "allnew", "showOnTop", "mixInClock", "readSettings"}));
}

TEST(Startup, FailedRegistrationStopsBeforeTheWindowShows)
{
    std::vector<std::string> log;
    EXPECT_FALSE(runStartup(recordingSteps(log, false)));
    EXPECT_EQ(log, (std::vector<std::string>{"unregister", "setLinkName", "resetCardTallies", "fillSelectors",
                                             "register"}));
}

TEST(Startup, UnsetHooksAreSkippedAndAMissingRegistrationCountsAsDone)
{
    std::vector<std::string> log;
    // A default StartupSteps has every hook empty except showOnTop.
    StartupSteps s;
    s.showOnTop = [&log] { log.push_back("showOnTop"); };
    EXPECT_TRUE(runStartup(s));
    EXPECT_EQ(log, std::vector<std::string>{"showOnTop"});
}

TEST(Startup, ModelStepsDealFullCardsBeforeTheWindowShows)
{
    test::FixedClock clock;
    CardModel model{clock};

    StartupSteps s;
    bindModelSteps(s, model);
    std::vector<std::string> shownCells;
    // Captures every card's numbers at the moment the window would show, proving the deal happened
    // before this hook.
    s.showOnTop = [&] {
        for (int card = 1; card <= kCardCount; ++card)
            for (int cell = 1; cell <= kCellCount; ++cell)
                shownCells.push_back(model.cards().number(card, cell));
    };
    ASSERT_TRUE(runStartup(s));

    ASSERT_EQ(shownCells.size(), static_cast<std::size_t>(kCardCount * kCellCount));
    for (std::size_t i = 0; i < shownCells.size(); ++i) {
        EXPECT_EQ(shownCells[i].size(), 2u) << "cell " << i;
        // Cells are 1-based and i is 0-based, so this picks each card's centre. For card 2 the
        // centre is at index kCellCount + kCentreCell - 1.
        if (i % kCellCount == kCentreCell - 1) {
            EXPECT_EQ(shownCells[i], "99");
        }
    }
    EXPECT_EQ(model.cards().mark(1, kCentreCell), MarkState::Marked);
}

} // namespace
} // namespace bingo
