#include "link/diagnostics.h"

#include "model/companionlibrary.h"

namespace bingo {

void Command5Click(CardModel& model)
{
    model.library().WASpeak(model.linkName(), "Test");
}

void Command6Click(CardModel& model)
{
    model.library().WAESP(model.linkName(), "Test", "Keeper Zol");
}

void Command7Click(CardModel& model, Dialogs& dialogs)
{
    dialogs.message(model.library().GetWAText(model.linkName()), "", MessageIcon::None);
}

} // namespace bingo
