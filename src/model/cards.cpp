/*
 * Holds the ten cards and is the only place their numbers, marks and labels change: every setter
 * notifies the shared observers, and only when the value really differs. Each card's tally is
 * stepped with its marks, and recolourLines reads the complete lines from the tally alone, not
 * from the marks. Dealing draws each column's numbers from random_ after the clock is mixed in,
 * redrawing on repeats. Typed numbers are checked against their column's range and against the
 * column's other numbers.
 */
#include "model/cards.h"

#include <cmath>

#include "model/cellnumber.h"
#include "model/clock.h"

namespace bingo {

namespace {

// One column's accepted range, inclusive, and the text shown when a typed number is refused.
struct ColumnRule {
    int low;
    int high;
    const char* refusal;
};

// Accepted numbers and refusal text of each column, B to O.
constexpr ColumnRule kColumnRules[5] = {
    {1, 15,
     "Number isn't valid for column B. Either the number is not between 1 and 15 or that number already exists."},
    {16, 30,
     "Number isn't valid for column I. Either the number is not between 16 and 30 or that number already exists."},
    {31, 45,
     "Number isn't valid for column N. Either the number is not between 31 and 45 or that number already exists."},
    {46, 60,
     "Number isn't valid for column G. Either the number is not between 46 and 60 or that number already exists."},
    {61, 75,
     "Number isn't valid for column O. Either the number is not between 61 and 75 or that number already exists."},
};

std::string twoDigits(int n)
{
    // 5 gives "05" and 15 gives "15", so every caption of 1..75 is two characters.
    return n <= 9 ? "0" + std::to_string(n) : std::to_string(n);
}

// The twelve lines in the order they are highlighted: rows, columns, diagonals.
constexpr std::array<std::array<int, 5>, 12> kLines = {{
    {1, 2, 3, 4, 5},
    {6, 7, 8, 9, 10},
    {11, 12, 13, 14, 15},
    {16, 17, 18, 19, 20},
    {21, 22, 23, 24, 25},
    {1, 6, 11, 16, 21},
    {2, 7, 12, 17, 22},
    {3, 8, 13, 18, 23},
    {4, 9, 14, 19, 24},
    {5, 10, 15, 20, 25},
    {1, 7, 13, 19, 25},
    {5, 9, 13, 17, 21},
}};

bool lineComplete(const LineStatus& s, int line)
{
    if (line < 5)
        return s.row[line + 1];
    if (line < 10)
        return s.column[line - 4];
    return s.diagonal[line - 9];
}

} // namespace

// Holds both by reference, so the observer list and clock must outlive this object.
Cards::Cards(ObserverList& observers, Clock& clock) : observers_(observers), clock_(clock) {}

int Cards::centreTextColour(int card) const
{
    const MarkState m = mark(card, kCentreCell);
    // An unmarked centre is coloured as if it were marked.
    return colourOf(isMarked(m) ? m : MarkState::Marked);
}

void Cards::setNumber(int card, int cell, const std::string& text)
{
    auto& n = cards_[card].cells[cell].number;
    // Unchanged text returns early, so observers hear only real changes.
    if (n == text)
        return;
    n = text;
    observers_.notify([&](CardModelObserver& o) { o.cellChanged(card, cell); });
}

void Cards::setMark(int card, int cell, MarkState mark)
{
    auto& m = cards_[card].cells[cell].mark;
    if (m == mark)
        return;
    m = mark;
    observers_.notify([&](CardModelObserver& o) { o.cellChanged(card, cell); });
}

void Cards::setRegistration(int card, const std::string& caption)
{
    auto& r = cards_[card].registration;
    if (r == caption)
        return;
    r = caption;
    observers_.notify([&](CardModelObserver& o) { o.registrationChanged(card); });
}

void Cards::mixInClock() { random_.mixIn(clock_.ticks()); }

void Cards::deal(int card)
{
    ResetCardTally(card);
    mixInClock();
    // Indexed by number, 1..75, to keep a card's numbers unique across all five columns.
    std::array<bool, 76> placed{};
    for (int column = 0; column < 5; ++column) {
        // Column index 3 has base 46, so a draw where 15 * next() floors to 4 gives 50, stored as
        // "50".
        const int base = 1 + 15 * column;
        for (int cell = column + 1; cell <= kCellCount; cell += 5) {
            int n = 0;
            do {
                n = base + static_cast<int>(std::floor(15 * random_.next()));
            } while (placed[n]);
            setNumber(card, cell, twoDigits(n));
            setMark(card, cell, MarkState::Unmarked);
            placed[n] = true; // the centre's draw is used up here, then overwritten
        }
    }
    setNumber(card, kCentreCell, kFreeCentreNumber);
    setMark(card, kCentreCell, MarkState::Marked);
}

// Also puts "99" back in the centre, whatever it held.
void Cards::ClearMarks(int card)
{
    ResetCardTally(card);
    for (int cell = 1; cell <= kCellCount; ++cell)
        setMark(card, cell, MarkState::Unmarked);
    setNumber(card, kCentreCell, kFreeCentreNumber);
    setMark(card, kCentreCell, MarkState::Marked);
}

void Cards::dealAll()
{
    for (int card = 1; card <= kCardCount; ++card)
        deal(card);
}

void Cards::ResetCardTally(int card) { cards_[card].tally.reset(); }

void Cards::ResetCardTallies()
{
    for (int card = 1; card <= kCardCount; ++card)
        ResetCardTally(card);
}

void Cards::flipMark(int card, int cell)
{
    if (cell == kCentreCell)
        return;
    const bool wasMarked = isMarked(mark(card, cell));
    // The tally is stepped before the mark changes and must stay in step with the marks, since
    // recolourLines reads only the tally.
    cards_[card].tally.step(cell, wasMarked ? -1 : +1);
    setMark(card, cell, wasMarked ? MarkState::Unmarked : MarkState::Marked);
}

LineStatus Cards::recolourLines(int card)
{
    const LineStatus status = LineStatus::of(cards_[card].tally);
    // Every marked cell goes back to red unless it lies on a complete line;
    // computed first so that a cell that stays blue is not repainted.
    std::array<bool, kCellCount + 1> onLine{};
    for (int line = 0; line < static_cast<int>(kLines.size()); ++line)
        if (lineComplete(status, line))
            for (int cell : kLines[line])
                onLine[cell] = true;
    // Every cell on a complete line turns Highlighted. A highlighted cell off all complete lines
    // goes back to Marked, and other cells keep their mark.
    for (int cell = 1; cell <= kCellCount; ++cell) {
        if (onLine[cell])
            setMark(card, cell, MarkState::Highlighted);
        else if (mark(card, cell) == MarkState::Highlighted)
            setMark(card, cell, MarkState::Marked);
    }
    return status;
}

std::optional<std::string> Cards::takeTypedNumber(int card, int cell, const std::string& answer)
{
    // A blank answer on any cell, and any answer on the centre, changes nothing and is refused by
    // no text.
    if (cell == kCentreCell || blankOrEmpty(answer))
        return std::nullopt;
    const ColumnRule& rule = kColumnRules[columnOf(cell)];
    // The answer is normalised to two digits before it is tested, so that
    // "015" cannot stand beside "15" and every caption keeps two characters.
    const auto value = wholeNumber(answer);
    bool accepted = value && *value >= rule.low && *value <= rule.high;
    // "015" and "15" both become "15". An answer that is no whole number gives an empty text and
    // is already refused.
    const std::string text = value ? twoDigits(*value) : std::string();
    // The scan covers all five cells of the column, this one included, so typing the number the
    // cell already holds is refused.
    for (int c = columnOf(cell) + 1; accepted && c <= kCellCount; c += 5)
        accepted = number(card, c) != text;
    if (!accepted)
        return std::string(rule.refusal);
    setNumber(card, cell, text);
    return std::nullopt;
}

} // namespace bingo
