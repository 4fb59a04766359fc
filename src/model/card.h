#pragma once

#include <array>
#include <string>

#include "model/cardtally.h"
#include "model/markstate.h"

namespace bingo {

constexpr int kCardCount = 10;
constexpr int kCellCount = 25; // cells 1..25, row by row; columns B I N G O left to right
constexpr int kCentreCell = 13;
constexpr const char* kFreeCentreNumber = "99";
constexpr const char* kUnregisteredCaption = "Register Card";
constexpr const char* kRegisteredCaption = "Card Registered";
constexpr const char* kRecoveredCaption = "Card Recovered";

// Column of a cell: 0 = B .. 4 = O.
constexpr int columnOf(int cell) { return (cell - 1) % 5; }

// The 25 numbers of one card (index 0 unused), and those of all ten (index 0 unused).
using CardNumbers = std::array<std::string, kCellCount + 1>;
using CardsetNumbers = std::array<CardNumbers, kCardCount + 1>;

struct CardCell {
    std::string number; // the caption, as text ("01" .. "75"; "99" in the free centre)
    MarkState mark = MarkState::Unmarked;
};

struct Card {
    std::array<CardCell, kCellCount + 1> cells{}; // index 0 unused
    std::string registration = kUnregisteredCaption;
    CardTally tally;

    // Registered exactly when the label does not read "Register Card".
    bool registered() const { return registration != kUnregisteredCaption; }
};

} // namespace bingo
