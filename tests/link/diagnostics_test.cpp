/*
 * Presses the three diagnostic buttons and checks what they send through the library or show
 * through the dialogs. Command5Click speaks in the room, Command6Click sends one Esp, and
 * Command7Click shows the whole chat text in a bare box without feeding the call board.
 */
#include <gtest/gtest.h>

#include "link/diagnostics.h"
#include "support/wiredcard.h"
#include "model/cardmodel.h"
#include "support/fakes.h"

namespace bingo::test {
namespace {

class DiagnosticsTest : public ::testing::Test, protected CardRig {
protected:

    // The wired ports fill both the link and the library roles.
    Diagnostics diagnostics{wired.ports, wired.ports, dialogs};
};

TEST_F(DiagnosticsTest, SpeakSaysTestInTheRoom)
{
    diagnostics.Command5Click();
    EXPECT_EQ(library.spoken, std::vector<std::string>{"Test"});
}

TEST_F(DiagnosticsTest, EspSendsTestToKeeperZol)
{
    diagnostics.Command6Click();
    EXPECT_EQ(library.esps, (std::vector<Esp>{{"Test", "Keeper Zol"}}));
}

TEST_F(DiagnosticsTest, GetTextShowsTheWholeChatUntitledAndWithoutIcon)
{
    library.chat = "Caller:  B - 1 \r\nCaller:  *** Starting New Game ***\r\nCaller:  B - 2 \r\n";
    diagnostics.Command7Click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, library.chat);
    EXPECT_EQ(dialogs.messages[0].title, "");
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::None);
    // Even though the chat holds calls, showing it must leave the call board empty.
    EXPECT_EQ(model.callBoard().count(), 0);
}

TEST_F(DiagnosticsTest, GetTextWithNoChatShowsAnEmptyBox)
{
    diagnostics.Command7Click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "");
}

} // namespace
} // namespace bingo::test
