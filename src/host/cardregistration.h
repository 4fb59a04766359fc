#pragma once

#include <string>

namespace bingo {

class CardModel;

// The host field from the chat: the avatar who announced the game is the
// host; a typed name is kept when nobody did; "HostName Unknown" when neither.
void UpdateHostName(CardModel& model);

// "Bingo  " and the card's 25 captions column by column (B top to bottom, then
// I, N, G, O); trimColumnN drops trailing blanks of the column N captions.
std::string RegistrationText(const CardModel& model, int card, bool trimColumnN = true);

// A click on card N's registration label: sends the card to the host and
// marks it "Card Registered"; beeps when no host is known.
void RegisterCard(CardModel& model, int card);

// The off-window variants: card 1 with the host field always replaced, and
// card 2; both send the captions as they stand and change no caption.
void Command4Click(CardModel& model);
void Command11Click(CardModel& model);

} // namespace bingo
