#pragma once

// Where the main window's controls stand in its client area (below the menu
// bar), in twips as the window was laid out (see twips.h): the window builds
// itself from this table, and the measurements find its controls by it.
// Plain constants, no toolkit: a program that only needs the layout includes it alone.

#include <array>
#include <string_view>

#include "model/card.h"
#include "ui/controls/twips.h"

namespace bingo::form1layout {

// The client area in pixels.
constexpr int kClientWidth = 346;
constexpr int kOneRowHeight = 139;    // cards 1 and 2
constexpr int kTwoRowsHeight = 289;   // and cards 3 to 6
constexpr int kThreeRowsHeight = 417; // and cards 7 to 10

// One control: its object name and its rectangle in twips.
struct Place {
    std::string_view name;
    int left;
    int top;
    int width;
    int height;
};

// The controls beside and below the first row of cards.
constexpr std::array<Place, 12> kPanel = {{
    {"Command1", 0, 0, 255, 2055},        // BINGO
    {"Command2", 3000, 0, 255, 2055},     // JACKPOT
    {"Label2", 3360, 0, 1215, 255},       // "Bingo Game:"
    {"Label3", 3360, 600, 1815, 255},     // "Jackpot Game:"
    {"bingogames", 3360, 240, 1815, 315},
    {"jackpotgames", 3360, 840, 1815, 315},
    {"Command3", 3360, 1200, 1815, 375},  // automark
    {"Line1", 3240, 1680, 5280 - 3240, 15}, // runs on past the right edge, as it always has
    {"Label4", 3240, 1800, 375, 375},     // "Host:"
    {"hostnametextbox", 3720, 1800, 1455, 270},
    {"Command12", 960, 1800, 1335, 255},  // the second row of cards
    {"Command14", 960, 4080, 1335, 255},  // the third row of cards
}};

// The panel control named `name`; a name not in the table does not compile.
consteval const Place& panel(std::string_view name)
{
    for (const Place& place : kPanel)
        if (place.name == name)
            return place;
    throw "no such control";
}

constexpr int kCellPitch = 240; // a card's letter row stands one pitch above its cells
constexpr int kRegistrationWidth = 1215;
constexpr int kRegistrationHeight = 255;

struct CardControls {
    const char* cells;    // the card's cell array, "Label1" for card 1
    const char* label;    // registration label
    const char* generate; // "Clear And Generate New Numbas - Card N"
    const char* clear;    // "Clear Card N (Maintain Current Numbers)"
    const char* submenu;  // "Card N Control"
    int left;             // cell 1, in twips
    int top;              // cell 1; the letters stand one pitch above
    int labelTop;         // registration label
};

constexpr std::array<CardControls, kCardCount + 1> kCards = {{
    {},
    {"Label1", "card1reg", "one", "cone", "onecon", 360, 240, 1440},
    {"Label5", "card2reg", "two", "ctwo", "twocon", 1680, 240, 1440},
    {"Label8", "card3reg", "three", "cthree", "threecon", 0, 2520, 3720},
    {"Label9", "card4reg", "four", "cfour", "fourcon", 1320, 2520, 3720},
    {"Label10", "card5reg", "five", "cfive", "fivecon", 2640, 2520, 3720},
    {"Label11", "card6reg", "six", "csix", "sixcon", 3960, 2520, 3720},
    {"Label12", "card7reg", "seven", "cseven", "sevencon", 0, 4800, 6000},
    {"Label13", "card8reg", "eight", "ceight", "eightcon", 1320, 4800, 6000},
    {"Label14", "card9reg", "nine", "cnine", "ninecon", 2640, 4800, 6000},
    {"Label15", "card10reg", "ten", "cten", "tencon", 3960, 4800, 6000},
}};

} // namespace bingo::form1layout
