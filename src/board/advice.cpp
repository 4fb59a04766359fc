/*
 * Builds what the board shows: a notice of the game under way and the games announced for it, and
 * advice lines joined by newlines. noticeOf forms the notice from whether chat was read and what
 * the game and announcement hold. adviceOn adds advice from the model's host, claims,
 * registrations and selectors, comparing the announced games with those selected.
 */
#include "board/advice.h"

#include <vector>

#include "board/gameunderway.h"
#include "model/gametexts.h"

namespace bingo {

namespace {

std::string noticeOf(bool chatRead, const GameUnderWay& game, const Announcement& announced)
{
    if (!chatRead)
        return "The chat is not read yet: activate automark.";
    if (!game.started())
        return "No new game started in the chat yet.";
    // Without a bingo game the jackpot takes ": ". A game of unknown time with only a jackpot
    // announced reads "New game: jackpot 4 Corners".
    std::string notice = game.timeKnown() ? "New game at " + clockText(game.startedAt()) : std::string("New game");
    if (announced.bingo)
        notice += ": " + std::string(announced.bingo->name);
    if (announced.jackpot)
        notice += std::string(announced.bingo ? ", " : ": ") + "jackpot " + std::string(announced.jackpot->name);
    return notice;
}

} // namespace

Advice adviceOn(const CardModel& model, bool chatRead, const GameUnderWay& game, const Announcement& announced,
                const CallBoard& thisGame, const Game* bingo, const Game* jackpot)
{
    Advice a;
    a.notice = noticeOf(chatRead, game, announced);
    std::vector<std::string> advice;
    // Next Game is offered when claims are held, or when a started game meets marks left from
    // before its calls.
    a.offerNextGame = model.claimsHeld() || (game.started() && marksFromBefore(model, thisGame));
    bool anyRegistered = false;
    for (int card = 1; card <= kCardCount; ++card)
        anyRegistered = anyRegistered || model.cards().isRegistered(card);
    if (!namesAHost(model.status().hostName()))
        advice.push_back(kNoHostAdvice);
    // The registration hint shows only when Next Game is not offered, so the two never appear
    // together.
    if (a.offerNextGame)
        advice.push_back(kNextGameAdvice);
    else if (!anyRegistered)
        advice.push_back("No card is registered: click \"Register Card\" under a card.");
    // A selector set to "| -None- |" is the player's choice, or the card's after a claim: no advice.
    const WindowStatus& status = model.status();
    const bool bingoOpen = status.bingoGamesText() != kNoGame;
    const bool jackpotOpen = status.jackpotGamesText() != kNoGame;
    // Games are compared by pointer: advice shows when the announced game is not the selected one,
    // unless the selector is set to none.
    if (announced.bingo && announced.bingo != bingo && bingoOpen)
        advice.push_back("The host announced " + std::string(announced.bingo->name) + ": pick it in Bingo Game.");
    if (announced.twoBingo && bingoOpen)
        advice.push_back("The host's line names two games: pick the game yourself in Bingo Game.");
    if (announced.jackpot && announced.jackpot != jackpot && jackpotOpen)
        advice.push_back("The jackpot is " + std::string(announced.jackpot->name) + ": pick it in Jackpot Game.");
    if (announced.twoJackpot && jackpotOpen)
        advice.push_back("The host's line names two jackpot games: pick the jackpot yourself in Jackpot Game.");
    // When a game has started and a card is registered but no bingo game is selected or announced,
    // the player is told to wait for the name.
    if (game.started() && anyRegistered && !bingo && !announced.namesBingo() && bingoOpen)
        advice.push_back("The host has named no game yet: pick it in Bingo Game when it is announced.");
    for (const std::string& line : advice)
        a.advice += (a.advice.empty() ? "" : "\n") + line;
    return a;
}

} // namespace bingo
