#include "host/hostrecovery.h"

#include "host/recoveryreader.h"
#include "host/recoveryrecords.h"
#include "model/cardmodel.h"
#include "model/companionlibrary.h"
#include "model/dialogs.h"

namespace bingo {

void RecoverCards(CardModel& model)
{
    auto& library = model.library();
    const auto noRecovery = [&] {
        model.dialogs().message("No recovery information found!  Please verify that the host is using Pelmar and "
                                "that they have ESP'd you the recovery information.  If problems persist contact "
                                "Keeper Zol or Quillfern in-world.",
                                "No Recovery Found", MessageIcon::Critical);
    };
    if (library.WhoSaidIt(model.linkName(), CardMarker).empty()) {
        noRecovery();
        return;
    }
    // A chat that no longer holds the marker (the read failed, or the world
    // lost it in between) cannot recover anything: say so rather than report
    // an empty recovery and clear the host's name.
    const std::string chat = library.GetWAText(model.linkName());
    if (chat.find(CardMarker) == std::string::npos) {
        noRecovery();
        return;
    }

    std::string summary = "Bingo Qiv Card has recovered the following cards:\n";
    const RecoveryReading reading = readRecovery(chat);

    for (int card = 1; card <= kCardCount; ++card) {
        const auto& cells = reading.cards[card];
        if (!cells)
            continue;
        summary += "\nCard " + std::to_string(card);
        for (int cell = 1; cell <= kCellCount; ++cell)
            model.setNumber(card, cell, (*cells)[cell]);
        model.setRegistration(card, kRecoveredCaption);
    }

    if (reading.called)
        for (int k = 1; k <= 75; ++k)
            if ((*reading.called)[k])
                model.setCalled(k);

    // A BINGO completed here still goes to the host named before the field changes below.
    model.MarkCalledNumbers();
    model.setTitle("Bingo Qiv - 1.0.0.0 | Recovery - " + std::to_string(model.callBoard().count()) + " number(s) |");
    model.setHostName(reading.headerSender.value_or(""));
    model.dialogs().message(summary, "Bingo Qiv - Pelmar Recovery", MessageIcon::Information);
}

} // namespace bingo
