#include "host/cardregistration.h"

#include "host/recoveryrecords.h"
#include "model/cardmodel.h"
#include "model/dialogs.h"
#include "model/worldports.h"

namespace bingo {

namespace {

std::string trimRight(std::string s)
{
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// A game is announced aloud: an ESP's sender announces nothing.
bool isEspSender(const std::string& speaker) { return speaker.rfind(kEspPrefix, 0) == 0; }

} // namespace

std::string changeHostQuestion(const std::string& announcer, const std::string& host)
{
    return "The game was announced by " + announcer + ", but your host is " + host + ".\n\nRegister with " +
           announcer + " and make " + announcer + " your host?";
}

std::string RegistrationText(const CardModel& model, int card, bool trimColumnN)
{
    std::string text = "Bingo  ";
    for (int column = 1; column <= 5; ++column)
        for (int cell = column; cell <= kCellCount; cell += 5) {
            const std::string& caption = model.cards().number(card, cell);
            text += column == 3 && trimColumnN ? trimRight(caption) : caption;
        }
    return text;
}

CardRegistration::CardRegistration(CardModel& model, WorldQueries& queries, WorldSends& sends, Dialogs& dialogs)
    : model_(model), queries_(queries), sends_(sends), dialogs_(dialogs)
{
}

bool CardRegistration::sendToHost(const std::string& text)
{
    if (model_.status().hostName() == kHostUnknown) {
        dialogs_.beep();
        return false;
    }
    sends_.WAESP(text, model_.status().hostName());
    return true;
}

bool CardRegistration::takeAnnouncer(const std::string& announcer)
{
    auto& status = model_.status();
    if (namesAHost(status.hostName()) && announcer != status.hostName() &&
        !dialogs_.askYesNo(changeHostQuestion(announcer, status.hostName()), kChangeHostTitle))
        return false;
    status.setHostName(announcer);
    return true;
}

void CardRegistration::UpdateHostName(std::function<void()> then)
{
    queries_.WhoSaidIt(std::string(kNewGameMarker), [this, then = std::move(then)](const std::string& found) {
        auto& status = model_.status();
        if (found.empty() || isEspSender(found)) {
            if (status.hostName().empty())
                status.setHostName(kHostUnknown);
        } else {
            takeAnnouncer(found);
        }
        if (then)
            then();
    });
}

void CardRegistration::RegisterCard(int card)
{
    UpdateHostName([this, card] {
        if (sendToHost(RegistrationText(model_, card)))
            model_.cards().setRegistration(card, kRegisteredCaption);
    });
}

void CardRegistration::Command4Click()
{
    queries_.WhoSaidIt(std::string(kNewGameMarker), [this](const std::string& found) {
        auto& status = model_.status();
        if (found.empty())
            status.setHostName(kHostUnknown);
        else if (!isEspSender(found))
            takeAnnouncer(found);
        else if (status.hostName().empty())
            status.setHostName(kHostUnknown);
        sendToHost(RegistrationText(model_, 1, false));
    });
}

void CardRegistration::Command11Click()
{
    UpdateHostName([this] { sendToHost(RegistrationText(model_, 2, false)); });
}

} // namespace bingo
