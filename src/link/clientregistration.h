#pragma once

#include "link/ddelink.h"
#include "link/companionlibrary.h"
#include "model/dialogs.h"

namespace bingo {

// How DDERegisterApp ended. NotRunning and Aborted both mean the program must
// end: NotRunning at once (the window was never shown, its unload does not
// run); Aborted after the window's unload has run.
enum class RegistrationResult { Registered, Ignored, NotRunning, Aborted };

constexpr const char* kNotFoundTitle = "Bingo Qiv - Can't find WorldsAway!";
constexpr const char* kNotFoundText =
    "Bingo Qiv encountered a problem\n"
    "whist attempting to register\n"
    "with the WorldsAway client.\n"
    "\n"
    "It doesn't appear to be running.\n"
    "\n"
    "If you are not running WorldsAway,\n"
    "Start WorldsAway, then restart Bingo Qiv.";
constexpr const char* kCantRegisterTitle = "Bingo Qiv - Can't register!";
constexpr const char* kCantRegisterText =
    "Bingo Qiv encountered an unknown problem\n"
    "whist attempting to register\n"
    "with the WorldsAway client.";

// Registering the program with the world client and unregistering it, over
// the program's one registration link. The data poked is the link name as it
// stands at the time of the call (empty before start-up sets it).
class ClientRegistration {
public:
    ClientRegistration(DdeLink& link, CompanionLibrary& library, Dialogs& dialogs, const std::string& linkName);

    // Never fails towards the caller: a failing step silently ends it.
    void DDEUnregisterApp();
    // Asks the player on failure: Retry starts again, Ignore carries on
    // unregistered, Abort unregisters and reports Aborted.
    RegistrationResult DDERegisterApp();

private:
    DdeLink& link_;
    CompanionLibrary& library_;
    Dialogs& dialogs_;
    const std::string& linkName_;
};

} // namespace bingo
