#pragma once

#include "model/cardmodel.h"
#include "model/dialogs.h"

namespace bingo {

// The three off-window buttons that exercise the world routines by hand.
// They reach the world through model.library() and pass model.linkName();
// none changes the cards, the CallBoard or automark.

// "Speak": says "Test" in the room.
void Command5Click(CardModel& model);
// "ESP": sends "Test" as an ESP to "Keeper Zol".
void Command6Click(CardModel& model);
// "GetText": shows the whole chat text, new-game markers and all, in a
// message box with no title of its own and no icon.
void Command7Click(CardModel& model, Dialogs& dialogs);

} // namespace bingo
