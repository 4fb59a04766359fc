#include "app/nextgame.h"

#include "board/boardpresenter.h"
#include "host/cardregistration.h"
#include "link/automark.h"
#include "model/cardmodel.h"
#include "model/dialogs.h"

namespace bingo {

namespace {

bool anyRegistered(const CardModel& model) { return !model.registeredCardsDealtBy(0).empty(); }

} // namespace

NextGame::NextGame(CardModel& model, CardRegistration& registration, Automark& automark, BoardPresenter& board,
                   Dialogs& dialogs)
    : model_(model), registration_(registration), automark_(automark), board_(board), dialogs_(dialogs)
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
    if (awaitingGames_ && pickAnnounced())
        awaitingGames_ = false;
    if (startEachGame && model_.newGameSinceClear() && board_.announced().bingo && anyRegistered(model_))
        start();
}

void NextGame::start()
{
    registration_.RegisterCards(model_.NextGame(), [this] {
        // Left to the player when the host has named no game yet; the board
        // says so, and the game is picked should the host name it later.
        awaitingGames_ = !pickAnnounced();
        if (!model_.status().automarkOn())
            automark_.Command3Click();
    });
}

bool NextGame::pickAnnounced()
{
    const Announcement& announced = board_.announced();
    auto& status = model_.status();
    if (announced.bingo && status.bingoGamesText() == kSelectGame)
        status.setSelectorText(Selector::BingoGames, std::string(announced.bingo->name));
    if (announced.jackpot && status.jackpotGamesText() == kSelectGame)
        status.setSelectorText(Selector::JackpotGames, std::string(announced.jackpot->name));
    return announced.bingo != nullptr;
}

} // namespace bingo
