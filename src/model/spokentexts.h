#pragma once

#include <string>
#include <vector>

#include "model/markstate.h"

namespace bingo {

// The words the card says through its announcer, each kept once: what
// confirms an action of the player's (a screen reader hears nothing else of
// it, since a control's new caption reaches it as an event it cannot read),
// the host's calls, a new game, and the cursor at a card's edge. Short, and
// only what happened. Plain text; none of them holds an avatar's name.

constexpr const char* kAutomarkOnSpoken = "Automark on";
constexpr const char* kAutomarkOffSpoken = "Automark off";
constexpr const char* kCardsetLoadedSpoken = "Cardset loaded";
constexpr const char* kCardsetSavedSpoken = "Cardset saved";
// The two full clears: every card unregistered, automark off.
constexpr const char* kAllClearedSpoken = "All cards cleared and unregistered, automark off";
constexpr const char* kAllClearedNewNumbersSpoken = "All cards cleared with new numbers and unregistered, automark off";

// A number as the host calls it: "B 12"; a number past 75 has no letter ("88").
std::string callName(int number);

// A card's registration label pressed: "Card 3: registration sent"; not sent
// for want of a host: "Card 3: not sent, no host named".
std::string registrationSpoken(int card, bool sent);

// A cell the player toggled, as it stands now: "Card 1, B 12: marked" ("not
// marked", "marked, in a complete line"); `call` is the cell's number as
// called ("B 12"). The centre and a card not registered change nothing, and say so.
std::string cellSpoken(int card, const std::string& call, MarkState mark);
std::string centreSpoken(int card);
std::string notRegisteredSpoken(int card);

// Next Game done: "Next game: 2 cards registered again, L Game picked,
// automark on". `bingo`, `jackpot`: the games it picked; empty: none.
std::string nextGameSpoken(int registered, const std::string& bingo, const std::string& jackpot);

// New numbers dealt to card 1..10, or 0 for all: "Card 3: new numbers", "All cards: new numbers".
std::string dealtSpoken(int card);
// One card's marks cleared: "Card 3 cleared".
std::string clearedSpoken(int card);

// A host's call and what it did to the registered cards holding its number:
// "B 3: card 1 marked", "B 3: cards 1 and 2 marked; on card 4, not marked",
// "B 3: not on your cards".
std::string callSpoken(int number, const std::vector<int>& marked, const std::vector<int>& unmarked);

// The edge of a card the cursor cannot pass, there being no card beyond it.
enum class CardEdge { Left, Right, Top, Bottom };
// "Top edge of card 1".
std::string edgeSpoken(int card, CardEdge edge);

} // namespace bingo
