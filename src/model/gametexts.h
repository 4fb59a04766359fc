#pragma once

#include <string>
#include <string_view>

namespace bingo {

// The texts the card shows, says or looks for, each kept once.

// What a host says aloud to start a new game; calls before it belong to an earlier game.
constexpr std::string_view kNewGameMarker = "*** Starting New Game ***";

// Every title but the first one begins with this and ends with " |".
constexpr std::string_view kTitlePrefix = "Bingo Qiv - 1.0.0.0 | ";
// A title of the card's window with `middle` between the prefix and the closing bar.
inline std::string statusTitle(std::string_view middle)
{
    return std::string(kTitlePrefix).append(middle).append(" |");
}

// The title at start-up, which alone carries the program's own version.
inline const std::string kStartTitle = "Bingo Qiv - 1.0.0.1 | /\\/\\/\\/\\/\\ |";
inline const std::string kClearedTitle = statusTitle("/\\/\\/\\/\\/\\");
inline const std::string kBingoTitle = statusTitle("BINGO CALLED");
inline const std::string kJackpotTitle = statusTitle("JACKPOT CALLED");

// The claims the card ESPs to the host.
constexpr const char* kBingoEsp = " *** BINGO *** ";
constexpr const char* kJackpotEsp = " *** JACKPOT *** ";

constexpr const char* kAutomarkOffCaption = "Activate Automark";
constexpr const char* kAutomarkOnCaption = "Stop Automark";
// The name this program registers with the world client and passes to every routine.
constexpr const char* kLinkName = "Bingo Qiv";
// The host field when nobody announced a game and no name was typed.
constexpr const char* kHostUnknown = "HostName Unknown";
// The host field names somebody: anything but empty or "HostName Unknown".
constexpr bool namesAHost(std::string_view field) { return !field.empty() && field != kHostUnknown; }

// A claim button pressed while no host is named: nothing was sent.
constexpr const char* kNoHostClaimTitle = "Bingo Qiv - No Host";
constexpr const char* kNoHostClaimText =
    "No host is named, so no claim was sent.\n\n"
    "Type the host's name in the Host box (the avatar who says \"*** Starting New Game ***\"), "
    "then press the button again.";
// The board's word while no host is named.
constexpr const char* kNoHostAdvice =
    "No host is named: automark counts no calls and no claim is sent. Type the host's name in the Host box.";

// The automark period in ms until the settings say otherwise.
constexpr int kDefaultSetupPeriod = 500;

} // namespace bingo
