#include <gtest/gtest.h>

#include "link/diagnostics.h"
#include "model/cardmodel.h"
#include "support/fakes.h"

namespace bingo::test {
namespace {

class DiagnosticsTest : public ::testing::Test {
protected:
    FakeLibrary library;
    FakeDialogs dialogs;
    FixedClock clock;
    CardModel model{library, dialogs, clock};

    DiagnosticsTest() { model.setLinkName(kLinkName); }
};

TEST_F(DiagnosticsTest, SpeakSaysTestInTheRoom)
{
    Command5Click(model);
    EXPECT_EQ(library.spoken, std::vector<std::string>{"Test"});
}

TEST_F(DiagnosticsTest, EspSendsTestToKeeperZol)
{
    Command6Click(model);
    EXPECT_EQ(library.esps, (std::vector<Esp>{{"Test", "Keeper Zol"}}));
}

TEST_F(DiagnosticsTest, GetTextShowsTheWholeChatUntitledAndWithoutIcon)
{
    library.chat = "Caller:  B - 1 \r\nCaller:  *** Starting New Game ***\r\nCaller:  B - 2 \r\n";
    Command7Click(model, dialogs);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, library.chat);
    EXPECT_EQ(dialogs.messages[0].title, "");
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::None);
    EXPECT_EQ(model.callBoard().count(), 0);
}

TEST_F(DiagnosticsTest, GetTextWithNoChatShowsAnEmptyBox)
{
    Command7Click(model, dialogs);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "");
}

} // namespace
} // namespace bingo::test
