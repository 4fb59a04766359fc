#pragma once

#include <QWidget>

#include <array>
#include <memory>

#include "model/cardmodel.h"
#include "model/dialogs.h"
#include "link/linktimer.h"
#include "ui/card/form1actions.h"
#include "ui/card/form1layout.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;

namespace bingo {

class Announcer;
class CardWidget;
class ClickLabel;
class GameSelector;

// The main window: ten cards, the game selectors, the host field, the call
// buttons and the menus. It renders the model and hands every event on to the
// model or to its actions; it keeps no copy of a number or a mark. Controls
// carry their own names as object names (Command1, bingogames, card1reg,
// allnew, ...); a card carries the name of its cell array (Label1 for card 1).
// Every caption fits its control in the fonts this machine resolves (the font
// shrinks, the control stays), and the keyboard reaches everything in view.
// The model and the dialogs must outlive the window.
class Form1 : public QWidget, public CardModelObserver {
    Q_OBJECT

public:
    // Client area (below the menu bar) in pixels (see form1layout.h).
    static constexpr int kClientWidth = form1layout::kClientWidth;
    static constexpr int kOneRowHeight = form1layout::kOneRowHeight;
    static constexpr int kTwoRowsHeight = form1layout::kTwoRowsHeight;
    static constexpr int kThreeRowsHeight = form1layout::kThreeRowsHeight;

    // `timers` makes the timer a click's claims wait on, for a double click to cancel them.
    Form1(CardModel& model, Dialogs& dialogs, Form1Actions actions, QWidget* parent = nullptr,
          LinkTimerFactory timers = qtLinkTimers());
    ~Form1() override;

    // Puts the games into both selectors; their texts stay as the model has them.
    void fillSelectors();

    int clientHeight() const;
    // The window follows: its height is the menu bar's plus this.
    void setClientHeight(int height);

    // A click on a cell (or Space on it): toggles it at once; what the card
    // completes is claimed once the double-click interval has passed.
    void clickCell(int card, int cell);
    // A double click on a cell: the click before it claims nothing; asks for
    // the number to put there and shows why one is refused. The centre never asks.
    void askCellNumber(int card, int cell);

    // The button below card 1 that shows (or hides) the second row of cards.
    void Command12Click();
    // The button below the second row that shows (or hides) the third row.
    void Command14Click();

    // The check mark of Options > Game Board shows whether the board, which owns that, is open.
    void setGameBoardOpen(bool open);
    // Options > Card Size checks `percent` (one of kCardSizes), the size the card starts at.
    void setCardSize(int percent);
    // Help > Practice World Log names `path`, where the practice world keeps its room; empty: no such item.
    void setPracticeLog(const QString& path);
    // Says a line to the player's screen reader at once (plain text).
    void announce(const QString& text);

    QWidget* client() const { return client_; }
    QMenuBar* menuBar() const { return menuBar_; }
    CardWidget* cardWidget(int card) const { return cards_[card]; }

    // CardModelObserver
    void cellChanged(int card, int cell) override;
    void registrationChanged(int card) override;
    void titleChanged() override;
    void selectorTextChanged(Selector selector) override;
    void hostNameChanged() override;
    void automarkChanged() override;
    void claimsHeldChanged() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Every card's cells waited on, after a change that may change them all.
    void updateWaiting();
    // A claim button's press that sent nothing, for want of a host, says so and how to name one.
    void tellIfNotSent(bool sent);
    void buildPanel();
    void buildCards();
    void buildOffWindowControls();
    void buildMenus();
    // Ctrl+N (card 0) or a card's own deal, asked first when it would change a registered card.
    void deal(int card);
    // Tab visits the window's controls in reading order...
    void orderTabStops();
    // ... and only those of the rows in view.
    void updateTabStops();
    // An arrow key on a card: the cursor moves to the next cell that way, on
    // this card or another in view; at the edge of the cards in view it
    // stays, and says so.
    void moveCursor(int card, int cell, int key);
    // What a click on a cell did, in words: its new mark, or why nothing changed.
    QString clickWords(int card, int cell) const;
    GameSelector* selector(Selector which) const;
    void selectorEdited(Selector which, const QString& text);
    static void run(const std::function<void()>& action);

    CardModel& model_;
    Dialogs& dialogs_;
    Form1Actions actions_;
    QMenuBar* menuBar_ = nullptr;
    QWidget* client_ = nullptr;
    std::array<CardWidget*, kCardCount + 1> cards_{};
    std::array<ClickLabel*, kCardCount + 1> registrationLabels_{};
    GameSelector* bingogames_ = nullptr;    // "Bingo Game:": the game the caller plays
    GameSelector* jackpotgames_ = nullptr;  // "Jackpot Game:": the jackpot game, or none
    QLineEdit* hostnametextbox_ = nullptr;  // "Host:": who registrations and claims go to
    QPushButton* Command1_ = nullptr;       // "BINGO": claims BINGO whatever was claimed before
    QPushButton* Command2_ = nullptr;       // "JACKPOT": claims JACKPOT whatever was claimed before
    QPushButton* Command3_ = nullptr;       // switches automark on and off
    QPushButton* Command12_ = nullptr;      // shows or hides the second row of cards
    QPushButton* Command14_ = nullptr;      // shows or hides the third row of cards
    QAction* gameBoard_ = nullptr;          // Options > Game Board, checked while the board is open
    QMenu* cardSize_ = nullptr;             // Options > Card Size: an item per size, one checked
    QMenu* help_ = nullptr;                 // Help
    QAction* practiceLog_ = nullptr;        // Help > Practice World Log, while there is such a log
    QString practiceLogPath_;
    bool gameBoardOpen_ = false;            // as the board last said
    std::unique_ptr<LinkTimer> clickWait_;  // runs from a click until its claims may go out
    Announcer* announcer_ = nullptr;        // what the player hears at once, wherever the focus is
};

} // namespace bingo
