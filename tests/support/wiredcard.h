#pragma once

// The unit tests' rig: the card model with its claims sent as ESPs through a
// recording library, and nothing else of the program (no automark, no
// registration), so that a test sees the model's own decisions. Tests of the
// whole card build the program's own CardServices instead.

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
