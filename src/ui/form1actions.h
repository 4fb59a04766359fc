#pragma once

#include <functional>

namespace bingo {

// What the main window's controls do beyond the card model's own operations.
// The application wires each to its subsystem; an unset action does nothing.
struct Form1Actions {
    std::function<void()> command3;             // "Activate Automark" / "Stop Automark"
    std::function<void(int card)> registerCard; // a click on card N's registration label
    std::function<void()> command4;             // off-window "Register Card" (card 1)
    std::function<void()> command11;            // off-window "Command11" (card 2)
    std::function<void()> command5;             // off-window "Speak"
    std::function<void()> command6;             // off-window "ESP"
    std::function<void()> command7;             // off-window "GetText"
    std::function<void()> command10;            // off-window "AutoMark"
    std::function<void()> loadCardset;          // File > Load Cardset
    std::function<void()> saveCardset;          // File > Save Current Cardset
    std::function<void()> setup;                // Options > Setup
    std::function<void()> pelmarRecovery;       // Options > Pelmar Recovery
    std::function<void()> unload;               // the window is closing: unregister
    std::function<void()> exitNow;              // File > Exit: end at once
};

} // namespace bingo
