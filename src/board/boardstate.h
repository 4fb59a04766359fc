#pragma once

#include <string>
#include <vector>

#include "chat/announcement.h"
#include "chat/gamecalls.h"
#include "model/cardstanding.h"
#include "model/marking.h"

namespace bingo {

// The time of day a line reached the card, in seconds since local midnight.
using TimeOfDay = int;

// "20:14:03".
std::string clockText(TimeOfDay at);

// One game's picture on the board.
struct PatternPicture {
    std::string title;   // "Bingo: 1 Line", "Jackpot: 4 Corners", "Bingo: no game selected"
    bool known = false;  // the selector names a game of the table
    Marking shown = 0;   // the arrangement drawn, centre included; 0 when none
    Marking marked = 0;  // the marks of the card it is measured on; 0 without a card
    int card = 0;        // that card: the registered one closest to the game; 0 when none is registered
    int index = 0;       // the arrangement's place among the listed ones, from 0
    int count = 0;       // how many arrangements are listed; 0 when the game is summed up by its rule
    bool nearest = true; // the shown arrangement is the nearest one; false once the player steps away
    std::string rule;    // the rule in words of a game that lists no arrangements
    std::string caption; // how far the card is from the shown arrangement
    // What a screen reader hears of each cell, cell 1 first: "1 Line: row 2, B 3, marked".
    std::vector<std::string> cellNames;
};

// How far one card is from one game.
struct GameStanding {
    std::string toGo;      // "4 to go", "1 to go", "complete", "cannot be completed"; "-" with no game
    std::vector<std::string> waiting; // one call away: the calls it waits on, {"B 5", "N 40"}; else none
    bool oneAway = false;

    // The calls it waits on as one text: "B 5, N 40".
    std::string waitingText() const { return joinedCalls(waiting); }
    // In one line: "1 to go: waiting on B 5, N 40".
    std::string text() const { return waiting.empty() ? toGo : toGo + ": waiting on " + waitingText(); }
};

// One registered card in the list of standings.
struct StandingLine {
    int card = 0;
    GameStanding bingo;
    GameStanding jackpot;

    // As a screen reader hears it, whole:
    // "Card 1: bingo 1 to go, waiting on B 5; jackpot no game".
    std::string spoken() const
    {
        const auto part = [](const GameStanding& s) {
            if (s.toGo == "-")
                return std::string("no game");
            return s.waiting.empty() ? s.toGo : s.toGo + ", waiting on " + s.waitingText();
        };
        return "Card " + std::to_string(card) + ": bingo " + part(bingo) + "; jackpot " + part(jackpot);
    }
};

// A line of the host's, or a claim of the player's, with the time it reached the card.
struct TimedLine {
    std::string time;   // clockText of its arrival
    std::string text;
    bool claim = false; // the player's own claim going out
};

// The host's answer to a claim: its first line after the claim.
struct Verdict {
    enum class Kind { None, Good, NotGood, Unclear }; // None: no claim answered yet
    Kind kind = Kind::None;
    std::string text;  // the host's line as said; empty with None
    bool operator==(const Verdict&) const = default;
};

// What a host's answer says of a claim: "good" is good, "no", "not" or
// "sorry" is not (a word of its own, in any case); a line that says neither is unclear.
Verdict::Kind verdictOf(std::string_view said);

// Everything the board shows, as words and cells.
struct BoardState {
    std::string notice;  // the game under way: "New game at 20:14:03: 1 Line, jackpot 4 Corners"
    std::string advice;  // what the player should do next; empty when nothing
    bool offerNextGame = false; // the cards hold marks from before this game: offer Next Game
    Announcement announced;     // the games the host named for the game under way
    Verdict verdict;            // the host's answer to the latest claim, until the host starts a new game
    PatternPicture bingo;
    PatternPicture jackpot;
    std::vector<StandingLine> standings; // registered cards, best first
    GameCalls calls;                     // this game's calls
    std::vector<TimedLine> words;        // the host's last lines and the player's claims, oldest first
};

// Something to make heard: a card one call away, a claim sent, the host's
// verdict, a pick that differs from the game the host named, automark on
// with no host named; and, only spoken, a call of the host's and a new game.
struct BoardAlert {
    enum class Kind { OneAway, Claim, Verdict, PickDiffers, NoHost, Call, NewGame };
    std::string text;
    Kind kind = Kind::OneAway;
    Verdict::Kind verdict = Verdict::Kind::None; // the host's answer to a claim; None for anything else
    bool marks = false; // a call that marked a registered card
    bool operator==(const BoardAlert&) const = default;

    // A call or a new game is only spoken: the board neither beeps nor notifies for it.
    bool onlySpoken() const { return kind == Kind::Call || kind == Kind::NewGame; }
};

// How many of the host's calls are spoken: every call, only those that mark
// a registered card, or none.
enum class CallsSpoken { Every, Marking, None };

// Whether an alert is spoken under `calls`: all but the calls it leaves out.
constexpr bool spokenUnder(const BoardAlert& alert, CallsSpoken calls)
{
    if (alert.kind != BoardAlert::Kind::Call)
        return true;
    return calls == CallsSpoken::Every || (calls == CallsSpoken::Marking && alert.marks);
}

} // namespace bingo
