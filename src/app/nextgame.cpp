/*
 * Carries out Next Game. The cards are cleared through the model, the registered cards are
 * registered again, the host's announced games are copied into the selectors, and automark is
 * switched on. run is the player's way in; chatRead runs after each look at the chat and may start
 * a game by itself. Both lead into start. following_, followed_ and picked_ are kept between
 * start's continuation and later chatRead calls. picked_ records what the card set itself, so a
 * selector the player set is never overwritten.
 */
#include "app/nextgame.h"

#include "board/boardpresenter.h"
#include "host/cardregistration.h"
#include "link/automark.h"
#include "model/cardmodel.h"
#include "model/dialogs.h"
#include "model/gametable.h"
#include "model/spokentexts.h"

namespace bingo {

namespace {

// A card counts as registered when registeredCardsDealtBy(0) is not empty; words reports the size
// of the same list as its count.
bool anyRegistered(const CardModel& model) { return !model.registeredCardsDealtBy(0).empty(); }

} // namespace

NextGame::NextGame(CardModel& model, CardRegistration& registration, Automark& automark, BoardPresenter& board,
                   Dialogs& dialogs, std::function<void(const std::string& words)> tell)
    : model_(model), registration_(registration), automark_(automark), board_(board), dialogs_(dialogs),
      tell_(std::move(tell))
{
}

void NextGame::run()
{
    if (!anyRegistered(model_)) {
        dialogs_.message("No card is registered, so there is no game to go on from. Register a card first.",
                         kNextGameTitle, MessageIcon::Information);
        return;
    }
    if (!model_.newGameSinceClear() &&
        !dialogs_.askYesNo("The host has not started a new game since your cards were last cleared.\n\n"
                           "Clear the game in progress and register again anyway?",
                           kNextGameTitle))
        return;
    start();
}

void NextGame::chatRead(bool startEachGame)
{
    if (following_) {
        const std::uint64_t game = board_.gameUnderWay();
        // A followed_ of 0 takes the first game the board finds. For example, start saw no game,
        // so followed_ is 0; a read finding game 7 makes 7 the followed game, and a later read
        // finding game 8 stops following.
        if (followed_ == 0)
            followed_ = game;
        // Another game's picks wait for its own Next Game; a full clear ends the game.
        following_ = game == followed_ && anyRegistered(model_);
    }
    if (following_)
        pickAnnounced();
    // Starting by itself needs all three: a new-game line since the last clear, a bingo game the
    // host announced, and a registered card.
    if (startEachGame && model_.newGameSinceClear() && board_.announced().bingo && anyRegistered(model_))
        start();
}

void NextGame::start()
{
    following_ = false;
    // Following stops and the picks are forgotten before registering, so the last game's picks
    // cannot pass as the card's own in the next game.
    picked_ = {};
    registration_.RegisterCards(model_.NextGame(), [this] {
        // Left to the player while the host has named no game; the board says
        // so, and the game is picked should the host name it later.
        following_ = true;
        followed_ = board_.gameUnderWay();
        pickAnnounced();
        // Command3Click is only called while the status says automark is off.
        if (!model_.status().automarkOn())
            automark_.Command3Click();
        if (tell_)
            tell_(words());
    });
}

std::string NextGame::words()
{
    // A game the card set, or one the player had set already to the host's game, is picked for it.
    const Announcement& announced = board_.announced();
    std::array<std::string, 2> games;
    for (const Selector which : {Selector::BingoGames, Selector::JackpotGames}) {
        // Index 0 is the bingo selector and 1 the jackpot, as in picked_.
        const std::size_t i = which == Selector::BingoGames ? 0 : 1;
        const Game* named = i == 0 ? announced.bingo : announced.jackpot;
        const std::string& shown = model_.status().selectorText(which);
        // A game is reported when the card set it this game, or when the selector already shows
        // the announced name. If the player had set "L Game" and the host announced L Game, "L
        // Game" is reported.
        if (!picked_[i].empty() || (named && shown == named->name))
            games[i] = shown;
    }
    // A game not reported stays an empty string for nextGameSpoken.
    return nextGameSpoken(static_cast<int>(model_.registeredCardsDealtBy(0).size()), games[0], games[1]);
}

void NextGame::pickAnnounced()
{
    const Announcement& announced = board_.announced();
    pick(Selector::BingoGames, announced.bingo);
    pick(Selector::JackpotGames, announced.jackpot);
}

void NextGame::pick(Selector which, const Game* game)
{
    if (!game)
        return;
    auto& status = model_.status();
    std::string& mine = picked_[which == Selector::BingoGames ? 0 : 1];
    const std::string& shown = status.selectorText(which);
    // The card may only write a selector that still shows kSelectGame or the name it put there
    // itself this game.
    const bool cardsOwn = shown == kSelectGame || (!mine.empty() && shown == mine);
    if (!cardsOwn)
        return;
    mine = game->name;
    status.setSelectorText(which, mine);
}

} // namespace bingo
