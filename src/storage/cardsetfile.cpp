/*
 * Writes the ten cards' captions cell by cell as one 500-digit text inside a delimited line, and
 * reads such a text back into per-card captions.
 */
#include "storage/cardsetfile.h"

#include <algorithm>

#include "model/cards.h"
#include "storage/delimitedline.h"

namespace bingo {

std::string CardsetText(const Cards& cards)
{
    std::string text;
    text.reserve(kCardsetTextLength);
    // Cell-major order: card k's cell c starts at offset 2*(10*(c-1)+k-1), so card 2's cell 1 is
    // at offset 2.
    for (int cell = 1; cell <= kCellCount; ++cell)
        for (int card = 1; card <= kCardCount; ++card)
            text += cards.number(card, cell);
    return text;
}

std::string writeCardset(const Cards& cards) { return writeDelimitedLine(CardsetText(cards)); }

std::optional<std::string> readCardset(std::string_view bytes)
{
    auto text = readSecondItem(bytes);
    // A missing second item, a length other than 500 or any non-digit rejects the whole file.
    if (!text || text->size() != static_cast<std::size_t>(kCardsetTextLength) ||
        !std::all_of(text->begin(), text->end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return text;
}

CardsetNumbers cardsetNumbers(std::string_view text)
{
    CardsetNumbers numbers;
    std::size_t at = 0;
    for (int cell = 1; cell <= kCellCount; ++cell)
        for (int card = 1; card <= kCardCount; ++card, at += 2)
            numbers[card][cell] = std::string(text.substr(at, 2));
    return numbers;
}

} // namespace bingo
