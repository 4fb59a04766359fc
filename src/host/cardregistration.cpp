/*
 * Registers cards with the host by sending each card's numbers as an ESP to the host's name.
 * findAnnouncer asks the world who said the new-game marker, then reads the chat from the feed
 * while it is watching, otherwise from a fetched chat text. It hands on the last announcer, or
 * empty when there is none. The caller then settles the host, and sendToHost refuses with a beep
 * while the host is unknown.
 */
#include "host/cardregistration.h"

#include "chat/newgame.h"
#include "chat/shownnames.h"
#include "model/cardmodel.h"
#include "model/chatfeed.h"
#include "model/dialogs.h"
#include "model/worldports.h"

namespace bingo {

namespace {

std::string trimRight(std::string s)
{
    // find_last_not_of gives npos when every byte is a blank, and npos + 1 wraps to 0, so "   "
    // becomes empty while "17  " becomes "17".
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

} // namespace

std::string changeHostQuestion(const std::string& announcer, const std::string& host, const UnicodeFacts& unicode)
{
    // The announcer is set apart once and used three times, so every mention shows the same marks.
    const std::string shown = nameToTellApart(announcer, unicode);
    return "The game was announced by " + shown + ", but your host is " + nameToTellApart(host, unicode) + "." +
           tellApartNote(announcer, host, unicode) + "\n\nRegister with " + shown + " and make " + shown +
           " your host?";
}

std::string RegistrationText(const CardModel& model, int card, bool trimColumnN)
{
    std::string text = "Bingo  ";
    // Cells go five to a row, so each column takes every fifth cell: column 1 takes cells 1, 6, 11
    // and onward. Only column 3's captions are trimmed, and only when asked.
    for (int column = 1; column <= 5; ++column)
        for (int cell = column; cell <= kCellCount; cell += 5) {
            const std::string& caption = model.cards().number(card, cell);
            text += column == 3 && trimColumnN ? trimRight(caption) : caption;
        }
    return text;
}

CardRegistration::CardRegistration(CardModel& model, WorldQueries& queries, WorldSends& sends, Dialogs& dialogs,
                                   const UnicodeFacts& unicode, ChatFeed* feed)
    : model_(model), queries_(queries), sends_(sends), dialogs_(dialogs), unicode_(unicode), feed_(feed)
{
}

void CardRegistration::findAnnouncer(std::function<void(const std::string& announcer)> found)
{
    queries_.WhoSaidIt(std::string(kNewGameMarker), [this, found = std::move(found)](const std::string&) {
        if (feed_ && feed_->watching()) {
            found(std::string(lastAnnouncer(feed_->chat())));
            return;
        }
        queries_.GetWAText([found](const std::string& chat) { found(std::string(lastAnnouncer(chat))); });
    });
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
    // The player is asked only when a host is already named and differs. Declining keeps the old
    // host and returns false, though the caller sends anyway.
    if (namesAHost(status.hostName()) && announcer != status.hostName() &&
        !dialogs_.askYesNo(changeHostQuestion(announcer, status.hostName(), unicode_), kChangeHostTitle))
        return false;
    status.setHostName(announcer);
    return true;
}

void CardRegistration::UpdateHostName(std::function<void()> then)
{
    findAnnouncer([this, then = std::move(then)](const std::string& found) {
        auto& status = model_.status();
        // When no announcer is found, a host already named stays, and only an empty name becomes
        // kHostUnknown. Command4Click instead sets kHostUnknown even over a named host.
        if (found.empty()) {
            if (status.hostName().empty())
                status.setHostName(kHostUnknown);
        } else {
            takeAnnouncer(found);
        }
        if (then)
            then();
    });
}

void CardRegistration::RegisterCard(int card, std::function<void(bool sent)> done)
{
    UpdateHostName([this, card, done = std::move(done)] {
        const bool sent = sendToHost(RegistrationText(model_, card));
        if (sent)
            model_.cardRegistered(card);
        if (done)
            done(sent);
    });
}

void CardRegistration::RegisterCards(std::vector<int> cards, std::function<void()> then)
{
    UpdateHostName([this, cards = std::move(cards), then = std::move(then)] {
        // Cards are sent in the given order. The first refused send stops the rest, since each
        // further one would only beep again.
        for (const int card : cards)
            if (sendToHost(RegistrationText(model_, card)))
                model_.cardRegistered(card);
            else
                break; // no host: one beep is enough
        if (then)
            then();
    });
}

void CardRegistration::Command4Click()
{
    findAnnouncer([this](const std::string& found) {
        if (found.empty())
            model_.status().setHostName(kHostUnknown);
        else
            takeAnnouncer(found);
        sendToHost(RegistrationText(model_, 1, false));
    });
}

void CardRegistration::Command11Click()
{
    UpdateHostName([this] { sendToHost(RegistrationText(model_, 2, false)); });
}

} // namespace bingo
