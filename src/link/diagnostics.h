#pragma once

namespace bingo {

class Dialogs;
class WorldQueries;
class WorldSends;

// The three off-window buttons that exercise the world routines by hand.
// None changes the cards, the called numbers or automark.
class Diagnostics {
public:
    Diagnostics(WorldQueries& queries, WorldSends& sends, Dialogs& dialogs);

    // "Speak": says "Test" in the room.
    void Command5Click();
    // "ESP": sends "Test" as an ESP to "Keeper Zol".
    void Command6Click();
    // "GetText": shows the whole chat text, new-game markers and all, in a
    // message box with no title of its own and no icon.
    void Command7Click();

private:
    WorldQueries& queries_;
    WorldSends& sends_;
    Dialogs& dialogs_;
};

} // namespace bingo
