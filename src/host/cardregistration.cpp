#include "host/cardregistration.h"

#include "model/cardmodel.h"
#include "model/companionlibrary.h"
#include "model/dialogs.h"

namespace bingo {

namespace {

constexpr const char* kNewGameMarker = "*** Starting New Game ***";

std::string announcer(CardModel& model) { return model.library().WhoSaidIt(model.linkName(), kNewGameMarker); }

std::string trimRight(std::string s)
{
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// Beeps when no host is known; otherwise sends and tells whether it did.
bool sendToHost(CardModel& model, const std::string& text)
{
    if (model.hostName() == kHostUnknown) {
        model.dialogs().beep();
        return false;
    }
    model.sendToHost(text);
    return true;
}

} // namespace

void UpdateHostName(CardModel& model)
{
    const std::string found = announcer(model);
    if (found.empty() && model.hostName().empty())
        model.setHostName(kHostUnknown);
    else if (!found.empty())
        model.setHostName(found);
}

std::string RegistrationText(const CardModel& model, int card, bool trimColumnN)
{
    std::string text = "Bingo  ";
    for (int column = 1; column <= 5; ++column)
        for (int cell = column; cell <= kCellCount; cell += 5)
            text += column == 3 && trimColumnN ? trimRight(model.number(card, cell)) : model.number(card, cell);
    return text;
}

void RegisterCard(CardModel& model, int card)
{
    UpdateHostName(model);
    if (sendToHost(model, RegistrationText(model, card)))
        model.setRegistration(card, kRegisteredCaption);
}

void Command4Click(CardModel& model)
{
    const std::string found = announcer(model);
    model.setHostName(found.empty() ? kHostUnknown : found);
    sendToHost(model, RegistrationText(model, 1, false));
}

void Command11Click(CardModel& model)
{
    UpdateHostName(model);
    sendToHost(model, RegistrationText(model, 2, false));
}

} // namespace bingo
