#pragma once

#include <array>
#include <optional>
#include <string>

#include "model/card.h"
#include "model/cardmodelobserver.h"
#include "model/gametable.h"
#include "model/randomsource.h"

namespace bingo {

class Clock;

// The ten cards: their numbers, marks, registration labels and tallies, how
// they are dealt and cleared, and how a cell is marked and recoloured.
// It knows nothing of games or claims. Cards 1..10, cells 1..25.
class Cards {
public:
    Cards(ObserverList& observers, Clock& clock);

    const Card& card(int card) const { return cards_[card]; }
    const std::string& number(int card, int cell) const { return cards_[card].cells[cell].number; }
    MarkState mark(int card, int cell) const { return cards_[card].cells[cell].mark; }
    const std::string& registration(int card) const { return cards_[card].registration; }
    // Registered exactly when the label does not read "Register Card".
    bool isRegistered(int card) const { return cards_[card].registered(); }
    // The free centre's text colour: that of its own mark, red while it has none.
    int centreTextColour(int card) const;

    void setNumber(int card, int cell, const std::string& text);
    void setMark(int card, int cell, MarkState mark);
    void setRegistration(int card, const std::string& caption);

    // Deals the card fresh numbers, column by column, and clears its marks and tally.
    void deal(int card);
    // Unmarks every cell but the free centre and resets the tally; numbers stay.
    void ClearMarks(int card);
    // Deals all ten cards, card 1 first.
    void dealAll();
    // Forgets the card's tally: nothing marked but the centre, whatever the cells show.
    void ResetCardTally(int card);
    // The same for all ten cards.
    void ResetCardTallies();
    // Mixes the clock into the dealing generator.
    void mixInClock();

    // Flips a cell's mark and steps the tally with it; the centre never flips.
    void flipMark(int card, int cell);
    // Colours the marked cells of every complete line blue and the rest red,
    // and gives what the tally says of the card's lines.
    LineStatus recolourLines(int card);

    // Writes a typed number into a cell when its column takes it: the refusal
    // to show, or nothing when the number was taken or the answer was blank or the cell the centre.
    std::optional<std::string> takeTypedNumber(int card, int cell, const std::string& answer);

private:
    ObserverList& observers_;
    Clock& clock_;
    RandomSource random_;
    std::array<Card, kCardCount + 1> cards_{}; // index 0 unused
};

} // namespace bingo
