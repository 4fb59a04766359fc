/*
 * Holds the card game's rules over its parts: cards_ keeps numbers, marks and tallies, callBoard_
 * the called numbers, winCalls_ what was claimed, and status_ the title and selectors. A player's
 * click flips a mark at once, but its claims wait in clickWaiting_ until settleClick, or are moved
 * to clickCancelled_ by cancelClick for CustomizeCell to undo. Every claim goes through claim(),
 * which only notifies observers. claimsHeld_ blocks automatic claims from newGameStarted until
 * ClearAllCards or NextGame.
 */
#include "model/cardmodel.h"

#include <utility>

#include "model/cardstanding.h"
#include "model/cellnumber.h"
#include "model/gametexts.h"

namespace bingo {

// cards_ and status_ get observers_ by reference, which works because observers_ is declared
// before them and so is built first.
CardModel::CardModel(Clock& clock) : cards_(observers_, clock), status_(observers_) {}

void CardModel::setCalled(int n)
{
    if (n >= 1 && n <= 99)
        callBoard_.setCalled(n);
}

// Only adds calls: a number missing from heard stays called if it was before.
void CardModel::callsHeard(const CallBoard& heard)
{
    for (int n = 1; n <= 99; ++n)
        if (heard.isCalled(n))
            callBoard_.setCalled(n);
    MarkCalledNumbers();
    // After the marks, so that the count stands over a claim they made.
    status_.setTitle(statusTitle(std::to_string(callBoard_.count()) + " number(s) called"));
}

// The centre returns before the current card is set; an unregistered card still becomes current
// but keeps its marks.
void CardModel::ToggleCell(int card, int cell)
{
    if (cell == kCentreCell)
        return;
    winCalls_.setCurrentCard(card); // read by callbingo; set even for an unregistered card
    if (!cards_.isRegistered(card))
        return;
    cards_.flipMark(card, cell);
    EvaluateCard(card);
}

// settleClick empties clickWaiting_, so a click on the centre or on an unregistered card leaves
// nothing waiting.
void CardModel::clickCell(int card, int cell)
{
    // Claims of an earlier click that are still waiting go out first.
    settleClick();
    clickCancelled_ = {};
    if (cell == kCentreCell)
        return;
    winCalls_.setCurrentCard(card);
    if (!cards_.isRegistered(card))
        return;
    cards_.flipMark(card, cell);
    // Lines are recoloured now, but EvaluateCard waits for settleClick, so no claim goes out yet.
    cards_.recolourLines(card);
    clickWaiting_ = {card, cell};
}

void CardModel::settleClick()
{
    // Taking the click out first makes a second settleClick do nothing. Registration is checked
    // again because the numbers may have changed since the click.
    const CellRef click = std::exchange(clickWaiting_, {});
    if (click.card == 0 || !cards_.isRegistered(click.card))
        return;
    // Set again because callbingo claims for CurrentCard, which a later click on another card may
    // have changed.
    winCalls_.setCurrentCard(click.card);
    EvaluateCard(click.card);
}

void CardModel::cancelClick()
{
    // The waiting click's claims are dropped for good; CustomizeCell later reads which cell it
    // was.
    clickCancelled_ = std::exchange(clickWaiting_, {});
}

Marking CardModel::waitedCells(int card) const
{
    if (claimsHeld_ || !cards_.isRegistered(card))
        return 0;
    const Marking marks = markingOf(cards_.card(card));
    Marking waited = 0;
    // A selector whose text names no game gives a null game and adds nothing; the two games'
    // waited cells are joined.
    for (const Game* game : {findGame(bingoGameTable(), status_.bingoGamesText()),
                             findGame(jackpotGameTable(), status_.jackpotGamesText())})
        if (game)
            waited |= standingOf(card, *game, marks).waiting;
    return waited;
}

void CardModel::EvaluateCard(int card)
{
    const LineStatus status = cards_.recolourLines(card);

    // Jackpot games are tried before bingo, so one toggle that completes both claims the jackpot
    // first, for the card passed in, then BINGO for the current card.
    for (const Game& game : jackpotGameTable())
        if (status_.jackpotGamesText() == game.name && game.complete(status) && !winCalls_.JackpotCalled())
            calljackpot(card);

    if (const Game* game = findGame(bingoGameTable(), status_.bingoGamesText()); game && game->complete(status))
        callbingo();
}

void CardModel::MarkCalledNumbers(int lastCard)
{
    // With column 1 the cells are 1, 6, 11, 16, 21. Every mark goes through ToggleCell, so it can
    // claim at once, makes its card current, and does nothing on the centre or on an unregistered
    // card.
    for (int column = 1; column <= 5; ++column)
        for (int cell = column; cell <= kCellCount; cell += 5)
            for (int card = 1; card <= lastCard; ++card) {
                const auto v = callBoardIndex(cards_.number(card, cell));
                // Only unmarked cells are toggled, so a cell already marked is never unmarked
                // here.
                if (v && callBoard_.isCalled(*v) && cards_.mark(card, cell) == MarkState::Unmarked)
                    ToggleCell(card, cell);
            }
}

void CardModel::claim(Claim::Kind kind, int card)
{
    observers_.notify([&](CardModelObserver& o) { o.claimMade({kind, card}); });
}

void CardModel::callbingo()
{
    // With nobody to send it to, a win is not claimed and not recorded: the
    // card claims it once a host is named and the card is looked at again.
    if (claimsHeld_ || !namesAHost(status_.hostName()))
        return;
    // Recorded before the claim goes out, so that a failed send is not repeated.
    if (!winCalls_.recordBingo())
        return;
    // The claim is for whichever card is current, not for a card passed in.
    claim(Claim::Kind::Bingo, winCalls_.CurrentCard());
    status_.setSelectorText(Selector::JackpotGames, std::string(kNoGame));
    status_.setTitle(kBingoTitle);
}

void CardModel::calljackpot(int card)
{
    if (claimsHeld_ || !namesAHost(status_.hostName()))
        return;
    if (!winCalls_.recordJackpot())
        return;
    claim(Claim::Kind::Jackpot, card);
    status_.setSelectorText(Selector::JackpotGames, std::string(kNoGame));
    status_.setTitle(kJackpotTitle);
}

bool CardModel::Command1Click()
{
    // Neither claimsHeld_ nor winCalls_ is consulted, so these buttons claim again each time,
    // always with card 0.
    if (!namesAHost(status_.hostName()))
        return false;
    claim(Claim::Kind::Bingo, 0);
    status_.setTitle(kBingoTitle);
    return true;
}

bool CardModel::Command2Click()
{
    if (!namesAHost(status_.hostName()))
        return false;
    claim(Claim::Kind::Jackpot, 0);
    status_.setTitle(kJackpotTitle);
    return true;
}

std::vector<int> CardModel::registeredCardsDealtBy(int card) const
{
    std::vector<int> found;
    // Card 0 runs k over 1..10; card 3 runs k from 3 to 3 only.
    for (int k = card == 0 ? 1 : card; k <= (card == 0 ? kCardCount : card); ++k)
        if (cards_.isRegistered(k))
            found.push_back(k);
    return found;
}

std::vector<int> CardModel::registeredCardsChangedBy(const CardsetNumbers& numbers) const
{
    std::vector<int> found;
    for (int card = 1; card <= kCardCount; ++card) {
        bool changes = false;
        for (int cell = 1; cell <= kCellCount && !changes; ++cell)
            changes = numbers[card][cell] != cards_.number(card, cell);
        if (changes && cards_.isRegistered(card))
            found.push_back(card);
    }
    return found;
}

void CardModel::numbersChanged(int card)
{
    cards_.setRegistration(card, kUnregisteredCaption);
    winCalls_.forgetBingo(card);
}

void CardModel::GenerateNumbers(int card)
{
    cards_.deal(card);
    // Registration and the BINGO record go even when the deal happens to repeat the old numbers.
    numbersChanged(card);
}

void CardModel::allnew()
{
    for (int card = 1; card <= kCardCount; ++card)
        GenerateNumbers(card);
}

std::optional<std::string> CardModel::CustomizeCell(int card, int cell, const std::string& answer)
{
    // Taken out in every case, so a cancelled click is never seen by a later customization of any
    // cell.
    const CellRef clicked = std::exchange(clickCancelled_, {});
    const bool afterClick = clicked.card == card && clicked.cell == cell;
    const std::string before = cards_.number(card, cell);
    auto refusal = cards_.takeTypedNumber(card, cell, answer);
    // A changed number unregisters the card and keeps the click's flip, with no evaluation.
    if (cards_.number(card, cell) != before) {
        numbersChanged(card);
    } else if (afterClick && cards_.isRegistered(card)) {
        if (refusal || blankOrEmpty(answer)) {
            // Nothing taken: the double click's first click is undone, with no claim.
            cards_.flipMark(card, cell);
            cards_.recolourLines(card);
        } else {
            EvaluateCard(card);
        }
    }
    return refusal;
}

void CardModel::ClearMarks(int card) { cards_.ClearMarks(card); }

void CardModel::ResetCardTallies() { cards_.ResetCardTallies(); }

void CardModel::mixInClock() { cards_.mixInClock(); }

void CardModel::cardRegistered(int card) { cards_.setRegistration(card, kRegisteredCaption); }

void CardModel::recoverCard(int card, const CardNumbers& numbers)
{
    // Not through numbersChanged: the card's BINGO record and marks stay.
    for (int cell = 1; cell <= kCellCount; ++cell)
        cards_.setNumber(card, cell, numbers[cell]);
    cards_.setRegistration(card, kRecoveredCaption);
}

void CardModel::loadNumbers(const CardsetNumbers& numbers)
{
    for (int card = 1; card <= kCardCount; ++card) {
        bool changed = false;
        for (int cell = 1; cell <= kCellCount; ++cell) {
            // Once one cell differs, the comparison is skipped, but every cell is still set.
            changed = changed || numbers[card][cell] != cards_.number(card, cell);
            cards_.setNumber(card, cell, numbers[card][cell]);
        }
        if (changed)
            numbersChanged(card);
    }
}

void CardModel::ClearAllCards(bool newNumbers)
{
    clickWaiting_ = {};
    clickCancelled_ = {};
    newGameSinceClear_ = false;
    // Notifies observers only if claims were held.
    setClaimsHeld(false);
    status_.setAutomarkOn(false); // automark stops its timer when told
    status_.setTitle(kClearedTitle);
    // dealAll and ClearMarks also reset tallies, card by card.
    cards_.ResetCardTallies();
    callBoard_.clear();
    winCalls_.ResetWinCalls();
    for (int card = 1; card <= kCardCount; ++card)
        cards_.setRegistration(card, kUnregisteredCaption);
    if (newNumbers) {
        cards_.dealAll();
    } else {
        for (int card = 1; card <= kCardCount; ++card)
            cards_.ClearMarks(card);
    }
    status_.setSelectorText(Selector::BingoGames, std::string(kSelectGame));
    status_.setSelectorText(Selector::JackpotGames, std::string(kSelectGame));
}

bool CardModel::anythingFromBefore() const
{
    if (callBoard_.count() > 0)
        return true;
    for (int card = 1; card <= kCardCount; ++card)
        for (int cell = 1; cell <= kCellCount; ++cell)
            if (cell != kCentreCell && isMarked(cards_.mark(card, cell)))
                return true;
    return false;
}

void CardModel::setClaimsHeld(bool held)
{
    // Observers hear only a real change.
    if (claimsHeld_ == held)
        return;
    claimsHeld_ = held;
    observers_.notify([](CardModelObserver& o) { o.claimsHeldChanged(); });
}

void CardModel::newGameStarted()
{
    newGameSinceClear_ = true;
    // Only sets the hold; nothing here lets it go.
    if (anythingFromBefore())
        setClaimsHeld(true);
}

std::vector<int> CardModel::NextGame()
{
    // Read before the clear, which unregisters every card.
    std::vector<int> registered = registeredCardsDealtBy(0);
    ClearAllCards(false);
    return registered;
}

} // namespace bingo
