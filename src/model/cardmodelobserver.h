#pragma once

namespace bingo {

enum class Selector { BingoGames, JackpotGames };

// Told of every change of what the main window shows. Cards 1..10, cells 1..25.
class CardModelObserver {
public:
    virtual ~CardModelObserver() = default;
    virtual void cellChanged(int /*card*/, int /*cell*/) {} // number, mark or centre text colour
    virtual void registrationChanged(int /*card*/) {}
    virtual void titleChanged() {}
    virtual void selectorTextChanged(Selector) {}
    virtual void hostNameChanged() {}
    virtual void automarkCaptionChanged() {}
    virtual void callBoardChanged() {}
};

} // namespace bingo
