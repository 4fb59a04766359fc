#pragma once

#include <functional>

namespace bingo {

// What the main window's controls do beyond the card model's own operations.
// The application wires each to its subsystem; an unset action does nothing.
struct Form1Actions {
    std::function<void()> switchAutomark;       // Command3: "Activate Automark" / "Stop Automark"
    std::function<void(int card)> registerCard; // a click on card N's registration label
    std::function<void()> sendCard1;            // off-window Command4 "Register Card": card 1 to the announcer
    std::function<void()> sendCard2;            // off-window Command11: card 2 to the host
    std::function<void()> speakTest;            // off-window Command5 "Speak": "Test" aloud
    std::function<void()> espTest;              // off-window Command6 "ESP": "Test" to Keeper Zol
    std::function<void()> showChatText;         // off-window Command7 "GetText": the chat in a box
    std::function<void()> markCards1And2;       // off-window Command10 "AutoMark": cards 1 and 2 only
    std::function<void()> loadCardset;          // File > Load Cardset
    std::function<void()> saveCardset;          // File > Save Current Cardset
    std::function<void()> openSetup;            // Options > Setup
    std::function<void()> recoverCards;         // Options > Pelmar Recovery
    std::function<void()> nextGame;             // Card > Next Game (F2): the cards ready for the host's new game
    std::function<void()> goToGameBoard;        // Options > Game Board (Ctrl+G): open the board or bring it forward
    std::function<void(int percent)> chooseCardSize; // Options > Card Size: the size from the next start on
    std::function<void()> unregisterOnClose;    // the window is closing: leave the world client
    std::function<void()> exitNow;              // File > Exit: end at once
};

} // namespace bingo
