/*
 * Every setter stores a new value and then notifies the observers; an unchanged value returns
 * early, so observers hear only real changes. editSelectorText is the player's path into
 * setSelectorText, turning an emptied text back into kSelectGame.
 */
#include "model/windowstatus.h"

#include "model/cellnumber.h"

namespace bingo {

void WindowStatus::setTitle(const std::string& title)
{
    if (title_ == title)
        return;
    title_ = title;
    observers_.notify([](CardModelObserver& o) { o.titleChanged(); });
}

const std::string& WindowStatus::selectorText(Selector selector) const
{
    // Every selector but BingoGames reads the jackpot text.
    return selector == Selector::BingoGames ? bingoGamesText_ : jackpotGamesText_;
}

void WindowStatus::setSelectorText(Selector selector, const std::string& text)
{
    auto& t = selector == Selector::BingoGames ? bingoGamesText_ : jackpotGamesText_;
    if (t == text)
        return;
    t = text;
    observers_.notify([&](CardModelObserver& o) { o.selectorTextChanged(selector); });
}

void WindowStatus::editSelectorText(Selector selector, const std::string& text)
{
    // The two selectors test emptiness differently: bingo text counts as empty once trailing
    // blanks are gone, jackpot text only when it holds nothing.
    const bool emptied = selector == Selector::BingoGames ? blankOrEmpty(text) : text.empty();
    setSelectorText(selector, emptied ? std::string(kSelectGame) : text);
}

void WindowStatus::setHostName(const std::string& name)
{
    if (hostName_ == name)
        return;
    hostName_ = name;
    observers_.notify([](CardModelObserver& o) { o.hostNameChanged(); });
}

void WindowStatus::setAutomarkOn(bool on)
{
    if (automarkOn_ == on)
        return;
    automarkOn_ = on;
    observers_.notify([](CardModelObserver& o) { o.automarkChanged(); });
}

} // namespace bingo
