#include "host/hostrecovery.h"

#include <algorithm>
#include <vector>

#include "host/recoveryreader.h"
#include "chat/recoveryrecords.h"
#include "chat/shownnames.h"
#include "model/cardmodel.h"
#include "model/dialogs.h"
#include "model/worldports.h"

namespace bingo {

HostRecovery::HostRecovery(CardModel& model, WorldQueries& queries, Dialogs& dialogs, const UnicodeFacts& unicode)
    : model_(model), queries_(queries), dialogs_(dialogs), unicode_(unicode)
{
}

void HostRecovery::noRecovery()
{
    dialogs_.message("No recovery information found!  Please verify that the host is using Pelmar and "
                     "that they have ESP'd you the recovery information.  If problems persist contact "
                     "Keeper Zol or Quillfern in-world.",
                     "No Recovery Found", MessageIcon::Critical);
}

void HostRecovery::RecoverCards()
{
    queries_.WhoSaidIt(CardMarker, [this](const std::string& speaker) {
        if (speaker.empty()) {
            noRecovery();
            return;
        }
        queries_.GetWAText([this](const std::string& chat) { recoverFrom(chat); });
    });
}

std::string otherRecoveryQuestion(const std::string& sender, const std::string& host, const UnicodeFacts& unicode)
{
    const std::string shown = nameToTellApart(sender, unicode);
    return "The only recovery in the chat was sent by " + shown + ", but your host is " +
           nameToTellApart(host, unicode) + "." + tellApartNote(sender, host, unicode) +
           "\n\nRecover your cards from " + shown + " and make " + shown + " your host?";
}

void HostRecovery::recoverFrom(const std::string& chat)
{
    // A chat that no longer holds the marker (the read failed, or the world
    // lost it in between) cannot recover anything: say so rather than report
    // an empty recovery and clear the host's name.
    const RecoveryFindings found =
        chat.find(CardMarker) == std::string::npos ? RecoveryFindings{} : findRecoveries(chat);
    const std::vector<RecoveryReading>& recoveries = found.recoveries;
    if (recoveries.empty()) {
        noRecovery();
        return;
    }

    // With a host named, only the host's own recovery is taken without a
    // question, whoever sent something later; with none, the latest one.
    auto& status = model_.status();
    const std::string host = status.hostName();
    const RecoveryReading* chosen = &recoveries.back();
    if (namesAHost(host)) {
        const auto hosts = std::find_if(recoveries.rbegin(), recoveries.rend(),
                                        [&](const RecoveryReading& r) { return r.sender == host; });
        if (hosts != recoveries.rend()) {
            chosen = &*hosts;
        } else if (!dialogs_.askYesNo(otherRecoveryQuestion(chosen->sender, host, unicode_), kOtherRecoveryTitle)) {
            noRecovery();
            return;
        }
    }
    const RecoveryReading& reading = *chosen;

    std::string summary = "Bingo Qiv Card has recovered the following cards:\n";
    for (int card = 1; card <= kCardCount; ++card) {
        const auto& cells = reading.cards[card];
        if (!cells)
            continue;
        summary += "\nCard " + std::to_string(card);
        model_.recoverCard(card, *cells);
    }

    if (reading.called)
        for (int k = 1; k <= 75; ++k)
            if ((*reading.called)[k])
                model_.setCalled(k);

    // A BINGO completed here still goes to the host named before the field changes below.
    model_.MarkCalledNumbers();
    status.setTitle(statusTitle("Recovery - " + std::to_string(model_.callBoard().count()) + " number(s)"));
    // The recovery's sender is the host; a chat with no recovery header at all names nobody.
    status.setHostName(found.header ? reading.sender : std::string());
    if (!found.header)
        summary += kNoHostAfterRecovery;
    dialogs_.message(summary, "Bingo Qiv - Pelmar Recovery", MessageIcon::Information);
}

} // namespace bingo
