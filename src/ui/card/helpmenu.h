#pragma once

#include <string>

class QMenuBar;
class QObject;

namespace bingo {

class Dialogs;

// "How to Play": the short course of a game, shown in a message box.
extern const char* const kHowToPlayText;

// "About": the program, its version, its licence and the Qt it runs on.
std::string aboutText();

// Adds the "&Help" menu (object name "help") at the end of the menu bar, with
// "How to Play" ("HowToPlay") and "About" ("About"), shown through `dialogs`.
// `owner` holds the connections; the dialogs must outlive it.
void addHelpMenu(QMenuBar* menuBar, Dialogs& dialogs, QObject* owner);

} // namespace bingo
