/*
 * Joins the card's model and its services, handing each only the world links it uses.
 */
#include "app/cardservices.h"

#include "model/chatfeed.h"

namespace bingo {

// Members are built in declaration order, so unicode and model exist before the services that are
// given them.
CardServices::CardServices(const WorldLinks& links, Clock& clock, AutomarkTimer& timer, Dialogs& dialogs)
    : model(clock),
      claims(model, links.sends),
      automark(model, links.automarkAsks, timer, links.pushedChat),
      registration(links.conversation, links.routines, dialogs, links.linkName),
      cardRegistration(model, links.playerAsks, links.sends, dialogs, unicode, links.pushedChat),
      recovery(model, links.playerAsks, dialogs, unicode)
{
}

} // namespace bingo
