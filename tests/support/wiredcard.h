#pragma once

// The card model wired as the program wires it: its world ports over a
// library (a recording fake or the real client) and its claims sent to the
// host as ESPs, with the link name start-up gives.

#include "link/claimsender.h"
#include "link/companionlibrary.h"
#include "support/libraryports.h"
#include "model/cardmodel.h"

namespace bingo::test {

struct WiredCard {
    WiredCard(CompanionLibrary& library, Clock& clock) : ports(library), model(clock), claims(model, ports)
    {
        ports.setLinkName(kLinkName);
    }

    LibraryPorts ports;
    CardModel model;
    ClaimSender claims;
};

} // namespace bingo::test

#include "support/fakes.h"

namespace bingo::test {

// A card wired to recording fakes: a scripted world client, dialogs that
// answer from queues, and a clock that stands still. Fixtures derive from it.
struct CardRig {
    FakeLibrary library;
    FakeDialogs dialogs;
    FixedClock clock;
    WiredCard wired{library, clock};
    CardModel& model = wired.model;
};

} // namespace bingo::test
