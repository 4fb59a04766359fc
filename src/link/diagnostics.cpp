/*
 * Wires the three test buttons straight to the world ports, with fixed texts and a fixed ESP
 * target.
 */
#include "link/diagnostics.h"

#include "model/dialogs.h"
#include "model/worldports.h"

namespace bingo {

Diagnostics::Diagnostics(WorldQueries& queries, WorldSends& sends, Dialogs& dialogs)
    : queries_(queries), sends_(sends), dialogs_(dialogs)
{
}

void Diagnostics::Command5Click() { sends_.WASpeak("Test"); }

void Diagnostics::Command6Click() { sends_.WAESP("Test", "Keeper Zol"); }

void Diagnostics::Command7Click()
{
    // The box is opened from the query's callback, with the chat text that callback hands over.
    queries_.GetWAText([this](const std::string& chat) { dialogs_.message(chat, "", MessageIcon::None); });
}

} // namespace bingo
