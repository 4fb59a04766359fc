#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

#include "model/dialogs.h"

namespace bingo {

constexpr const char* kSettingsFileName = "BingoQivCard";
constexpr int kDefaultSetupPeriod = 500; // ms, also the automark timer's interval before any setting
constexpr int kMinSetupPeriod = 100;
constexpr int kMaxSetupPeriod = 2500;
constexpr const char* kDefaultPeriodText = "500";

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

constexpr const char* kValueErrorTitle = "Value Error";
constexpr const char* kInvalidPeriodText = "Invalid Value Entered. Value must be between 100 and 2500.  "
                                           "Please see the recommended speeds on the setup form.";
constexpr const char* kSettingsNotSavedText =
    "The setup period could not be saved; it is used until the card is closed.";

// The settings file in the user's configuration folder ($XDG_CONFIG_HOME or
// ~/.config); empty when the platform names no such folder.
QString settingsFilePath();

// The stored period exactly as it was typed, or nothing when the file is
// missing, unreadable or holds no second item.
std::optional<std::string> readStoredPeriodText();

// Replaces the settings file whole with the line holding the text, creating
// the folder when needed. False when it could not be written.
bool writeStoredPeriodText(const std::string& text);

// A stored text as a period: a real number (blanks around it allowed),
// rounded half to even; nothing unless the result lies in 100..2500.
std::optional<int> storedPeriod(std::string_view text);

// The setup dialog's check: a real number in 100..2500 (before rounding),
// rounded half to even; nothing for anything else.
std::optional<int> acceptedPeriod(std::string_view typed);

// Start-up: the stored period when the file exists (500 when it cannot be
// used); otherwise greets a first-time player, writes the default and gives 500.
int startupPeriod(Dialogs& dialogs);

} // namespace bingo
