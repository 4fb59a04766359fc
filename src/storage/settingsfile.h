#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

#include "model/gametexts.h"

namespace bingo {

constexpr const char* kSettingsFileName = "BingoQivCard";
constexpr int kMinSetupPeriod = 100;
constexpr int kMaxSetupPeriod = 2500;
// The default period as the settings file stores it.
inline const std::string kDefaultPeriodText = std::to_string(kDefaultSetupPeriod);

constexpr const char* kValueErrorTitle = "Value Error";
constexpr const char* kInvalidPeriodText = "Invalid Value Entered. Value must be between 100 and 2500.  "
                                           "Please see the recommended speeds on the setup form.";
constexpr const char* kSettingsNotSavedText =
    "The setup period could not be saved; it is used until the card is closed.";

// The settings file in the user's configuration folder ($XDG_CONFIG_HOME or
// ~/.config); empty when the platform names no such folder.
QString settingsFilePath();

// The settings file exists: a first run is one without it.
bool settingsFileExists();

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

} // namespace bingo
