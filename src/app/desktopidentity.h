#pragma once

namespace bingo {

// The desktop entry the program is started from, without ".desktop".
constexpr const char* kDesktopFileName = "bingoqivcard";

// Tells the desktop who the program is: its name and version, the desktop
// entry it belongs to (so that a task bar pairs its window with the menu
// entry) and the icon every window of it shows. Needs the application object.
void setUpDesktopIdentity();

} // namespace bingo
