#pragma once

#include <string>

#include "host/cardregistration.h"
#include "host/hostrecovery.h"
#include "link/automark.h"
#include "link/claimsender.h"
#include "link/clientregistration.h"
#include "link/qtunicodefacts.h"
#include "model/cardmodel.h"

namespace bingo {

class AutomarkTimer;
class ChatFeed;
class Clock;
class CompanionLibrary;
class DdeLink;
class Dialogs;

// The ways the card reaches the world side, each named for what uses it.
struct WorldLinks {
    DdeLink& conversation;       // the client's registration conversation
    CompanionLibrary& routines;  // the routines by name, for registering with the client
    const std::string& linkName; // the name registered with the client, set at start-up
    WorldQueries& automarkAsks;  // what automark reads the chat with when it polls
    WorldSends& sends;           // claims and cards sent to the host
    WorldQueries& playerAsks;    // the questions of the player's own commands (registering a card, recovery)
    ChatFeed* pushedChat = nullptr; // the chat the world side pushes, where it does
};

// The card's model and the services that act on it, joined once, as the
// program runs them: claims go out as the model decides them, automark marks
// the host's calls, the client registration, the card registration and the
// host's recovery. The program builds it over its world client; tests build
// the same over their own links.
class CardServices {
public:
    CardServices(const WorldLinks& links, Clock& clock, AutomarkTimer& timer, Dialogs& dialogs);

    QtUnicodeFacts unicode; // how the host services' questions show names apart
    CardModel model;
    ClaimSender claims;
    Automark automark;
    ClientRegistration registration;
    CardRegistration cardRegistration;
    HostRecovery recovery;
};

} // namespace bingo
