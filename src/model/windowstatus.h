#pragma once

#include <string>

#include "model/cardmodelobserver.h"
#include "model/gametable.h"
#include "model/gametexts.h"

namespace bingo {

// What the window says around the cards: its title, the two game selectors,
// the host's name and whether automark is on.
class WindowStatus {
public:
    explicit WindowStatus(ObserverList& observers) : observers_(observers) {}

    const std::string& title() const { return title_; }
    void setTitle(const std::string& title);

    // The text in a game selector, which names the game played (or none).
    const std::string& selectorText(Selector selector) const;
    const std::string& bingoGamesText() const { return bingoGamesText_; }
    const std::string& jackpotGamesText() const { return jackpotGamesText_; }
    void setSelectorText(Selector selector, const std::string& text);
    // The player edited a selector's text: an emptied text becomes "{Select Game}"
    // (bingo: empty once trailing blanks are gone; jackpot: exactly empty).
    void editSelectorText(Selector selector, const std::string& text);

    // The host's name as the field holds it: who is sent registrations and claims.
    const std::string& hostName() const { return hostName_; }
    void setHostName(const std::string& name);

    bool automarkOn() const { return automarkOn_; }
    void setAutomarkOn(bool on);
    // The automark button's caption, which says what a click will do.
    std::string_view automarkCaption() const { return automarkOn_ ? kAutomarkOnCaption : kAutomarkOffCaption; }

private:
    ObserverList& observers_;
    std::string title_ = kStartTitle;
    std::string bingoGamesText_{kSelectGame};
    std::string jackpotGamesText_{kSelectGame};
    std::string hostName_;
    bool automarkOn_ = false;
};

} // namespace bingo
