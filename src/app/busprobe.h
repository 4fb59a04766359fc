#pragma once

// The desktop's D-Bus buses, tried with a bound before the toolkit reaches
// them with none: the toolkit connects to the session bus for the global menu
// and to the accessibility bus for screen readers on the window's thread, and
// waits for ever on a bus that takes the connection and never answers.

#include <chrono>
#include <string>

namespace bingo {

// What a bus did with the card's first words: the authentication handshake and Hello.
enum class BusAnswer : unsigned char {
    Answered, // it answered in time (or at least spoke): the toolkit may connect
    Refused,  // nothing to connect to, or it refused or hung up: the toolkit finds out at once too
    Silent,   // it took the connection and had not answered when the bound ran out
    NotTried, // no address, or one the probe cannot dial (autolaunch:, launchd:, ...): left to the toolkit
};

// The session bus's answer and, when asked, org.a11y.Bus's about where the accessibility bus is.
struct SessionBusAnswer {
    BusAnswer bus = BusAnswer::NotTried;
    BusAnswer registry = BusAnswer::NotTried; // the GetAddress call; Refused when it answered with an error
    std::string accessibilityAddress;         // what GetAddress answered
};

// Says Hello to the bus at `address` (D-Bus address syntax: alternatives
// separated by ';' are tried in order, as the D-Bus library tries them),
// waiting at most `bound` for the handshake and Hello's answer together.
BusAnswer probeBus(const std::string& address, std::chrono::milliseconds bound);

// probeBus on the session bus; with `askRegistry`, also asks org.a11y.Bus
// (without starting it) for the accessibility bus's address, waiting at most
// `bound` more for that answer.
SessionBusAnswer probeSessionBus(const std::string& address, std::chrono::milliseconds bound, bool askRegistry);

// The session bus's address as the D-Bus library finds it:
// DBUS_SESSION_BUS_ADDRESS, else the user's bus socket in XDG_RUNTIME_DIR;
// empty when neither is there.
std::string sessionBusAddress();

// An address every connection fails on at once: where start-up points a bus that never answers.
inline constexpr const char* kRefusingBusAddress = "unix:path=/dev/null/bingoqivcard-bus-did-not-answer";

// How long each bus gets to answer at start-up.
inline constexpr std::chrono::milliseconds kBusAnswerBound{1000};

// Before the toolkit starts: tries the session bus and the accessibility bus
// off this thread, each within kBusAnswerBound, points one that never answers
// at kRefusingBusAddress so that no toolkit call waits for it, and says once
// in the log (category bingoqivcard.bus) what is off for this run.
void settleDesktopBuses();

} // namespace bingo
