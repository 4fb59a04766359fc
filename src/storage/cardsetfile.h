#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/card.h"

namespace bingo {

class Cards;

constexpr int kCardsetTextLength = 500; // two digits for each of the 250 cells

// The captions of all 250 cells without separators: cell 1 of cards 1..10,
// then cell 2 of cards 1..10, and so on to cell 25 of card 10.
std::string CardsetText(const Cards& cards);

// A cardset file's bytes: its one line holding the cards' captions.
std::string writeCardset(const Cards& cards);

// The 500 digits a cardset file's bytes hold, or nothing when they are no
// cardset: the marking steps read every caption as a whole number, so only a
// text of 250 two-digit captions is taken.
std::optional<std::string> readCardset(std::string_view bytes);

// The captions of the ten cards in a text that readCardset gave.
CardsetNumbers cardsetNumbers(std::string_view text);

} // namespace bingo
