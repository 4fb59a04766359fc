#pragma once

namespace bingo {

class CardModel;

// "Pelmar Recovery": rebuilds the cards and the called numbers from the
// host's recovery ESPs in the chat, marks the called numbers, names the host
// and reports which cards came back.
void RecoverCards(CardModel& model);

} // namespace bingo
