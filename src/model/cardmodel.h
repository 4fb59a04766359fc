#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/callboard.h"
#include "model/card.h"
#include "model/cardmodelobserver.h"
#include "model/gametable.h"
#include "model/randomsource.h"

namespace bingo {

class CompanionLibrary;
class Dialogs;
class Clock;

constexpr const char* kStartTitle = "Bingo Qiv - 1.0.0.1 | /\\/\\/\\/\\/\\ |";
constexpr const char* kClearedTitle = "Bingo Qiv - 1.0.0.0 | /\\/\\/\\/\\/\\ |";
constexpr const char* kBingoTitle = "Bingo Qiv - 1.0.0.0 | BINGO CALLED |";
constexpr const char* kJackpotTitle = "Bingo Qiv - 1.0.0.0 | JACKPOT CALLED |";
constexpr const char* kBingoEsp = " *** BINGO *** ";
constexpr const char* kJackpotEsp = " *** JACKPOT *** ";
constexpr const char* kAutomarkOffCaption = "Activate Automark";
constexpr const char* kAutomarkOnCaption = "Stop Automark";
constexpr const char* kLinkName = "Bingo Qiv";
constexpr const char* kHostUnknown = "HostName Unknown";

// All the state the main window shows, and every rule of the cards, the marks
// and the win calls. The window renders it and keeps no copy.
class CardModel {
public:
    CardModel(CompanionLibrary& library, Dialogs& dialogs, Clock& clock);

    void addObserver(CardModelObserver* observer);
    void removeObserver(CardModelObserver* observer);

    // --- cards (card 1..10, cell 1..25) ---
    const Card& card(int card) const { return cards_[card]; }
    const std::string& number(int card, int cell) const { return cards_[card].cells[cell].number; }
    MarkState mark(int card, int cell) const { return cards_[card].cells[cell].mark; }
    void setNumber(int card, int cell, const std::string& text);
    void setMark(int card, int cell, MarkState mark);
    const std::string& registration(int card) const { return cards_[card].registration; }
    void setRegistration(int card, const std::string& caption);
    bool isRegistered(int card) const { return cards_[card].registered(); }

    // --- game-wide state ---
    const CallBoard& callBoard() const { return callBoard_; }
    void setCalled(int n); // 1..99; a flag is only ever set
    int CurrentCard() const { return currentCard_; } // 0 = none
    bool BingoCalled(int card) const { return BingoCalledFlags_[card] != 0; }
    bool JackpotCalled() const { return jackpotCalled_; }

    const std::string& title() const { return title_; }
    void setTitle(const std::string& title);
    const std::string& bingoGamesText() const { return bingoGamesText_; }
    const std::string& jackpotGamesText() const { return jackpotGamesText_; }
    void setSelectorText(Selector selector, const std::string& text);
    // The player edited a selector's text: an emptied text becomes "{Select Game}"
    // (bingo: empty once trailing blanks are gone; jackpot: exactly empty).
    void editSelectorText(Selector selector, const std::string& text);
    const std::string& hostName() const { return hostName_; }
    void setHostName(const std::string& name);
    const std::string& automarkCaption() const { return automarkCaption_; }
    void setAutomarkCaption(const std::string& caption);
    bool automarkOn() const { return automarkCaption_ == kAutomarkOnCaption; }
    const std::string& linkName() const { return linkName_; }
    void setLinkName(const std::string& name) { linkName_ = name; }

    // The automark button's action, which the full clears run while automark is on.
    void setAutomarkButton(std::function<void()> command3) { command3_ = std::move(command3); }

    // --- generation and clearing ---
    void GenerateNumbers(int card);
    void ClearMarks(int card);
    void allnew();
    void ClearAllCards(bool newNumbers); // true: "Clear Cards And Regenerate New Numbers"
    void mixInClock();

    // --- marking and evaluation ---
    void ToggleCell(int card, int cell);
    void ResetCardTally(int card);
    void ResetCardTallies();
    void EvaluateCard(int card);
    // Marks every unmarked cell whose number is called: columns B..O, top to
    // bottom, cards 1..lastCard. Captions that are no number 1..99 are skipped.
    void MarkCalledNumbers(int lastCard = kCardCount);

    // --- win calls ---
    void callbingo();
    void calljackpot();
    void Command1Click(); // the BINGO button
    void Command2Click(); // the JACKPOT button
    void ResetWinCalls();
    void sendToHost(const std::string& message);

    // --- number customization: a double click on a cell ---
    void CustomizeCell(int card, int cell);

    CompanionLibrary& library() { return library_; }
    Dialogs& dialogs() { return dialogs_; }

private:
    template <typename F> void notify(F f)
    {
        for (auto* o : std::vector<CardModelObserver*>(observers_))
            f(*o);
    }
    void setCentreTextColour(int card, int colour);

    CompanionLibrary& library_;
    Dialogs& dialogs_;
    Clock& clock_;
    RandomSource random_;
    std::vector<CardModelObserver*> observers_;
    std::function<void()> command3_;

    std::array<Card, kCardCount + 1> cards_{}; // index 0 unused
    CallBoard callBoard_;
    int currentCard_ = 0;
    std::array<std::int16_t, kCardCount + 1> BingoCalledFlags_{}; // 0 or -1
    bool jackpotCalled_ = false;
    std::string title_ = kStartTitle;
    std::string bingoGamesText_{kSelectGame};
    std::string jackpotGamesText_{kSelectGame};
    std::string hostName_;
    std::string automarkCaption_ = kAutomarkOffCaption;
    std::string linkName_;
};

} // namespace bingo
