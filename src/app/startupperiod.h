#pragma once

namespace bingo {

class Dialogs;

constexpr const char* kWelcomeTitle = "Welcome to Bingo Qiv Card!";
constexpr const char* kWelcomeText =
    "Thank You for choosing Bingo Qiv Card.\n\n"
    "The card is setup ready to use immediately.\n\n"
    "Important Card Configuration Note:\n"
    " You can configure the speed the card communicates with WorldsAway.  To access this press "
    "Options | Setup.\n"
    "***If you experience any problems when using the card try changing this figure***\n\n"
    "Again, thanks for using this card, you won't see this message again when loading the card.  "
    "If you have any problems, contact Keeper Zol in-world, or email "
    "bingoqivcard@users.noreply.github.com.\n"
    "Press OK to continue.";

// Start-up: the stored period when the settings file exists (the default
// when it cannot be used); otherwise greets a first-time player, writes the
// default and gives it.
int startupPeriod(Dialogs& dialogs);

} // namespace bingo
