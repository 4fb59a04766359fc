#pragma once

#include "model/cardmodel.h"

namespace bingo {

// A position laid out cell by cell, numbers, marks and labels, with none of
// the rules a player's hand goes through: the tests' way to reach a state.
class CardModelLayout {
public:
    static Cards& cards(CardModel& model) { return model.cards_; }
};

// The cards of `model`, to lay out a position in a test.
inline Cards& cardsOf(CardModel& model) { return CardModelLayout::cards(model); }

} // namespace bingo
