#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/callboard.h"
#include "model/cardmodelobserver.h"
#include "model/cards.h"
#include "model/marking.h"
#include "model/wincalls.h"
#include "model/windowstatus.h"

namespace bingo {

class Clock;

// The card program's state and the rules that join its parts: a toggle marks
// a cell, recolours the card and claims a completed game; a full clear resets
// them all. It decides and reports; it sends and shows nothing itself. A claim
// is reported to the observers (claimMade) at the moment it is decided, and
// the wiring sends it.
class CardModel {
public:
    explicit CardModel(Clock& clock);
    CardModel(const CardModel&) = delete;
    CardModel& operator=(const CardModel&) = delete;

    void addObserver(CardModelObserver* observer) { observers_.add(observer); }
    void removeObserver(CardModelObserver* observer) { observers_.remove(observer); }

    // The ten cards, to read; they change only through the operations below.
    const Cards& cards() const { return cards_; }
    WindowStatus& status() { return status_; }
    const WindowStatus& status() const { return status_; }
    const WinCalls& winCalls() const { return winCalls_; }

    // The numbers the host has called: 1..99, flags only ever set but by a full clear.
    const CallBoard& callBoard() const { return callBoard_; }
    void setCalled(int n);
    // What one automark pass heard the host call: sets those numbers called,
    // marks every called number on every card (MarkCalledNumbers) and shows
    // in the title how many numbers are called.
    void callsHeard(const CallBoard& heard);

    // A click on a cell: makes the card current, and on a registered card
    // flips the mark and evaluates the card. The centre does nothing.
    void ToggleCell(int card, int cell);
    // The player's click on a cell: toggles as ToggleCell does, but what the
    // card completes is claimed only once settleClick says no double click came.
    void clickCell(int card, int cell);
    // The double-click interval has passed since the last click: its card's claims go out.
    void settleClick();
    // A double click: the click before it claims nothing, and a customization
    // of that cell that takes no number puts its mark back.
    void cancelClick();
    // The cells card N waits on: any one of them marked completes the selected
    // bingo game or jackpot game. None while the card is unregistered, nor
    // while its marks are from a game gone by (automatic claims are held).
    Marking waitedCells(int card) const;
    // Recolours the card's lines and claims the selected jackpot, then bingo, game when complete.
    void EvaluateCard(int card);
    // Marks every unmarked cell whose number is called: columns B..O, top to
    // bottom, cards 1..lastCard. Captions that are no number 1..99 are skipped.
    void MarkCalledNumbers(int lastCard = kCardCount);

    // Claims BINGO for the current card once per game.
    void callbingo();
    // Claims the JACKPOT once per game for `card`, the card that completed the jackpot game.
    void calljackpot(int card);
    // The BINGO button: claims BINGO whatever was claimed before. False, and
    // nothing claimed, while the host field names no host to send it to.
    bool Command1Click();
    // The JACKPOT button: claims JACKPOT whatever was claimed before; false as Command1Click.
    bool Command2Click();

    // The player's own ways of putting other numbers on cards. The host
    // holds a registered card's numbers as they were sent, so a card whose
    // numbers change here reads "Register Card" afterwards, and its BINGO
    // record is forgotten so that it can claim once registered anew.

    // The registered cards a deal would change (card 1..10, or 0 for all ten):
    // when there are any, the player is asked first.
    std::vector<int> registeredCardsDealtBy(int card) const;
    // The registered cards whose numbers these would change; index 0 unused.
    std::vector<int> registeredCardsChangedBy(const CardsetNumbers& numbers) const;
    // "Clear And Generate New Numbas - Card N".
    void GenerateNumbers(int card);
    // "All &New Cards" (Ctrl+N): cards 1 to 10 dealt in turn.
    void allnew();
    // A typed number for a cell: the refusal to show, or nothing (taken, or
    // nothing to take). After a double click, no number taken (blank or
    // refused) leaves the cell's mark as before the double click; a taken one
    // keeps the click's toggle, and a number that stays the same evaluates the card.
    std::optional<std::string> CustomizeCell(int card, int cell, const std::string& answer);
    // A loaded cardset: the 250 numbers; marks, tallies and the game stay.
    void loadNumbers(const CardsetNumbers& numbers);
    // "Clear Card N": unmarks the card but its centre and resets its tally; numbers, label and claims stay.
    void ClearMarks(int card);

    // Start-up: every card's tally back to its initial state (only the centre marked).
    void ResetCardTallies();
    // Mixes the clock into the dealing generator again (start-up, once the settings are read).
    void mixInClock();
    // The host took card N's numbers: its label reads "Card Registered".
    void cardRegistered(int card);
    // The host's recovery gave card N back: its numbers as the host holds them,
    // labelled "Card Recovered"; marks, tally and claims stay.
    void recoverCard(int card, const CardNumbers& numbers);

    // The two full clears ("Clear Cards Only" / "... And Regenerate New
    // Numbers"): automark off, every card unregistered and cleared, the
    // called numbers and claims forgotten, the selectors reset.
    void ClearAllCards(bool newNumbers);

    // Between games. A card that still holds the last game's marks (or a
    // number called in it) would claim the new game with them, so from the
    // moment the host's new-game line reaches the card while any card holds
    // a mark or a number is called, every automatic claim is held: it changes
    // nothing and goes nowhere. Only a full clear or Next Game ends the hold;
    // the player's own BINGO and JACKPOT buttons are never held.

    // The host's latest new-game line reached the card.
    void newGameStarted();
    // Automatic claims are held (see above).
    bool claimsHeld() const { return claimsHeld_; }
    // A new-game line came since the last full clear or Next Game (or since start-up).
    bool newGameSinceClear() const { return newGameSinceClear_; }
    // Next Game: clears as "Clear Cards Only" does and gives the cards that
    // were registered, which the wiring registers again.
    std::vector<int> NextGame();

private:
    // Tests lay out a position cell by cell, as no player can.
    friend class CardModelLayout;

    // Card N's numbers changed under the player's hand.
    void numbersChanged(int card);
    void claim(Claim::Kind kind, int card);
    void setClaimsHeld(bool held);
    // Any card holds a mark besides its free centre, or a number is called.
    bool anythingFromBefore() const;

    struct CellRef {
        int card = 0;
        int cell = 0;
    };

    ObserverList observers_;
    Cards cards_;
    WindowStatus status_;
    WinCalls winCalls_;
    CallBoard callBoard_;
    bool claimsHeld_ = false;
    bool newGameSinceClear_ = false;
    CellRef clickWaiting_;   // the click whose claims wait out the double-click interval; card 0: none
    CellRef clickCancelled_; // the click a double click cancelled, to undo should no number be taken
};

} // namespace bingo
