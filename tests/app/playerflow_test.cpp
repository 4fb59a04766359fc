// A player's flow waiting on the world: the window's hold lasts exactly as
// long as an answer is awaited, so that the step the answer runs (often a
// box) can be answered by the player.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

#include "app/playerflow.h"

namespace bingo::test {
namespace {

// Keeps each question's continuation until the test answers it.
class HeldQueries : public WorldQueries {
public:
    void GetWAText(std::function<void(std::string)> done) override { waiting.push_back(std::move(done)); }
    void WhoSaidIt(const std::string&, std::function<void(std::string)> done) override
    {
        waiting.push_back(std::move(done));
    }
    void answer(const std::string& text)
    {
        auto done = std::move(waiting.front());
        waiting.erase(waiting.begin());
        done(text);
    }
    std::vector<std::function<void(std::string)>> waiting;
};

// True when a click on a fresh button reaches it.
bool clickGetsThrough()
{
    QPushButton button;
    button.show();
    bool clicked = false;
    QObject::connect(&button, &QPushButton::clicked, [&clicked] { clicked = true; });
    QTest::mouseClick(&button, Qt::LeftButton);
    return clicked;
}

TEST(PlayerFlow, HoldsClicksWhileWaitingAndLiftsTheHoldBeforeTheNextStepRuns)
{
    ASSERT_TRUE(clickGetsThrough());
    HeldQueries world;
    PlayerFlow flow(world);
    std::vector<std::string> steps;
    flow.WhoSaidIt("*** Starting New Game ***", [&](std::string host) {
        // The next step: a box the player must be able to answer.
        steps.push_back("box for " + host + (clickGetsThrough() ? ", answerable" : ", held"));
        flow.GetWAText([&](std::string chat) {
            steps.push_back("chat " + chat + (clickGetsThrough() ? ", answerable" : ", held"));
        });
        steps.push_back(clickGetsThrough() ? "second question not held" : "second question held");
    });
    EXPECT_TRUE(flow.busy());
    EXPECT_FALSE(clickGetsThrough()) << "no other command starts while an answer is awaited";

    world.answer("Caller");
    EXPECT_TRUE(flow.busy());
    world.answer("the chat");
    EXPECT_FALSE(flow.busy());
    EXPECT_TRUE(clickGetsThrough());
    EXPECT_EQ(steps, (std::vector<std::string>{"box for Caller, answerable", "second question held",
                                               "chat the chat, answerable"}));
}

// What the card would start by itself (Next Game for the player) waits for
// the flow's end: a step that shows a box runs the event loop, yet the flow is
// not over until its last step is done.
TEST(PlayerFlow, IsBusyUntilItsLastStepIsDoneAndThenSaysItIsOverOnce)
{
    HeldQueries world;
    PlayerFlow flow(world);
    int over = 0;
    flow.onIdle([&over] { ++over; });
    std::vector<std::string> seen;
    flow.WhoSaidIt("*** Starting New Game ***", [&](std::string) {
        seen.push_back(flow.busy() ? "box shown, busy" : "box shown, not busy");
        QCoreApplication::processEvents(); // as the box's own loop would
        flow.GetWAText([&](std::string) { seen.push_back(flow.busy() ? "last step, busy" : "last step, not busy"); });
    });
    world.answer("Caller");
    QCoreApplication::processEvents();
    EXPECT_EQ(over, 0) << "not over between two steps";
    world.answer("the chat");
    EXPECT_FALSE(flow.busy());
    QCoreApplication::processEvents();
    EXPECT_EQ(over, 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"box shown, busy", "last step, busy"}));
}

} // namespace
} // namespace bingo::test
