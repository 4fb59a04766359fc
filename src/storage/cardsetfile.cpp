#include "storage/cardsetfile.h"

#include <algorithm>
#include <string_view>

#include "model/cardmodel.h"
#include "storage/delimitedline.h"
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
    const auto end = name.find_last_not_of(' ');
    const auto trimmed = end == std::string_view::npos ? std::string_view{} : name.substr(0, end + 1);
    return trimmed.empty() || trimmed == kCardsetPattern;
}

// The marking steps read every caption as a whole number, so only a text of
// 250 two-digit captions is taken.
bool isCardsetText(std::string_view text)
{
    return text.size() == static_cast<std::size_t>(kCardsetTextLength) &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::string CardsetText(const CardModel& model)
{
    std::string text;
    text.reserve(kCardsetTextLength);
    for (int cell = 1; cell <= kCellCount; ++cell)
        for (int card = 1; card <= kCardCount; ++card)
            text += model.number(card, cell);
    return text;
}

void SaveCardsetFile(CardModel& model, Dialogs& dialogs)
{
    const std::string text = CardsetText(model);
    const std::string name = dialogs.saveFileName(cardsetDialog(kSaveCardsetTitle));
    if (chosenNothing(name))
        return;
    if (!replaceTextFile(pathFromLocalBytes(name), writeDelimitedLine(text)))
        dialogs.message(kCardsetNotSavedText, kFileErrorTitle, MessageIcon::Critical);
}

void LoadCardsetFile(CardModel& model, Dialogs& dialogs)
{
    const std::string name = dialogs.openFileName(cardsetDialog(kOpenCardsetTitle));
    if (chosenNothing(name))
        return;
    const auto bytes = readSmallTextFile(pathFromLocalBytes(name));
    const auto text = bytes ? readSecondItem(*bytes) : std::nullopt;
    if (!text || !isCardsetText(*text)) {
        dialogs.message(kInvalidCardsetText, kFileErrorTitle, MessageIcon::Critical);
        return;
    }
    std::size_t at = 0;
    for (int cell = 1; cell <= kCellCount; ++cell)
        for (int card = 1; card <= kCardCount; ++card, at += 2)
            model.setNumber(card, cell, text->substr(at, 2));
}

} // namespace bingo
