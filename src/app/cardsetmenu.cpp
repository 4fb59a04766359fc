/*
 * Saves the card numbers to a cardset file and loads them back through the player's file dialogs;
 * loading asks before changing numbers on registered cards, and a cancel or a no leaves the model
 * as it was.
 */
#include "app/cardsetmenu.h"

#include <string_view>

#include "model/cardmodel.h"
#include "model/dialogs.h"
#include "model/renumbering.h"
#include "storage/cardsetfile.h"
#include "storage/textfile.h"

namespace bingo {
namespace {

FileDialogSettings cardsetDialog(const char* title)
{
    return {title, kCardsetExtension, kCardsetExtension, kCardsetPattern};
}

// The dialogs hand back their initial name when the player cancels; an empty
// name names no file either.
bool chosenNothing(std::string_view name)
{
    // Only trailing spaces are dropped, so a name of nothing but spaces counts as empty.
    const auto end = name.find_last_not_of(' ');
    const auto trimmed = end == std::string_view::npos ? std::string_view{} : name.substr(0, end + 1);
    return trimmed.empty() || trimmed == kCardsetPattern;
}

} // namespace

bool SaveCardsetFile(CardModel& model, Dialogs& dialogs)
{
    const std::string bytes = writeCardset(model.cards());
    const std::string name = dialogs.saveFileName(cardsetDialog(kSaveCardsetTitle));
    if (chosenNothing(name))
        return false;
    if (!replaceTextFile(pathFromLocalBytes(name), bytes)) {
        dialogs.message(kCardsetNotSavedText, kFileErrorTitle, MessageIcon::Critical);
        return false;
    }
    return true;
}

bool LoadCardsetFile(CardModel& model, Dialogs& dialogs)
{
    const std::string name = dialogs.openFileName(cardsetDialog(kOpenCardsetTitle));
    if (chosenNothing(name))
        return false;
    const auto bytes = readSmallTextFile(pathFromLocalBytes(name));
    // A file that cannot be read and one that is not a valid cardset end in the same message.
    const auto text = bytes ? readCardset(*bytes) : std::nullopt;
    if (!text) {
        dialogs.message(kInvalidCardsetText, kFileErrorTitle, MessageIcon::Critical);
        return false;
    }
    const CardsetNumbers numbers = cardsetNumbers(*text);
    // The player is asked only when some registered card would change; answering no returns before
    // loadNumbers.
    if (const auto registered = model.registeredCardsChangedBy(numbers);
        !registered.empty() && !dialogs.askYesNo(renumberingQuestion(registered, "Load the cardset"), kRenumberingTitle))
        return false;
    model.loadNumbers(numbers);
    return true;
}

} // namespace bingo
