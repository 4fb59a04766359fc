#pragma once

namespace bingo {

class CardModel;
class Dialogs;

constexpr const char* kCardsetExtension = "Qiv";
constexpr const char* kCardsetPattern = "*.Qiv"; // the dialogs' initial name; returned on cancel
constexpr const char* kSaveCardsetTitle = "Save Bingo Qiv (Card) Cardset";
constexpr const char* kOpenCardsetTitle = "Open Bingo Qiv (Card) Cardset";
constexpr const char* kInvalidCardsetText = "File isn't reconized as a valid Bingo Qiv (Card) File";
constexpr const char* kCardsetNotSavedText =
    "The cardset could not be saved to that file. Any file of that name was left as it was.";

// File > Save Current Cardset: asks for a file and replaces it whole with the
// cardset line; a file that cannot be written is reported as a "File Error".
// True once the cardset is saved.
bool SaveCardsetFile(CardModel& model, Dialogs& dialogs);

// File > Load Cardset: asks for a file and sets the 250 captions from it. A
// file that cannot be read, or whose text is not 500 digits, is refused with a
// "File Error" and the cards stay as they were. When the file would change a
// registered card the player is asked first; a changed card must be
// registered again. True once the cardset is loaded.
bool LoadCardsetFile(CardModel& model, Dialogs& dialogs);

} // namespace bingo
