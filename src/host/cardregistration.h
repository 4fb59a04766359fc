#pragma once

#include <functional>
#include <string>
#include <vector>

namespace bingo {

class CardModel;
class ChatFeed;
class Dialogs;
class UnicodeFacts;
class WorldQueries;
class WorldSends;

// "Bingo  " and the card's 25 captions column by column (B top to bottom, then
// I, N, G, O); trimColumnN drops trailing blanks of the column N captions.
std::string RegistrationText(const CardModel& model, int card, bool trimColumnN = true);

constexpr const char* kChangeHostTitle = "Bingo Qiv - Change Host?";

// The question put when someone other than the named host announced the game:
// both names shown apart, and said to look alike when they do.
std::string changeHostQuestion(const std::string& announcer, const std::string& host, const UnicodeFacts& unicode);

// Registering cards with the host: the host is whoever announced the game,
// and a card's numbers go to the host as an ESP. The announcer is read from
// the chat by the card itself: the speaker of the last line that starts a new
// game (an exact marker line said aloud). The world is asked who said the
// marker too, but its answer, which any line quoting the marker can win,
// never decides. Changing a named host to a new announcer is the player's
// choice (a Yes/No question).
class CardRegistration {
public:
    // While `feed` watches the chat, its copy is read; otherwise the world is
    // asked for the chat. `unicode` shows the names of the question apart.
    CardRegistration(CardModel& model, WorldQueries& queries, WorldSends& sends, Dialogs& dialogs,
                     const UnicodeFacts& unicode, ChatFeed* feed = nullptr);

    // The host field from the chat: the avatar who announced the game aloud
    // is the host (asking first when it would replace a named host); a typed
    // name is kept when nobody did; "HostName Unknown" when neither. `then`
    // runs once the field is settled.
    void UpdateHostName(std::function<void()> then = {});
    // A click on card N's registration label: sends the card to the host and
    // marks it "Card Registered"; beeps when no host is known. `done` learns
    // whether it was sent.
    void RegisterCard(int card, std::function<void(bool sent)> done = {});
    // Registers these cards (1..10) as RegisterCard does each, the host
    // settled once for them all; `then` runs once they are sent (or none could be).
    void RegisterCards(std::vector<int> cards, std::function<void()> then = {});
    // The off-window "Register Card": card 1 with the host field always
    // replaced; the captions as they stand, no caption changed.
    void Command4Click();
    // The off-window "Command11": card 2 as Command4Click sends card 1, the host field as UpdateHostName sets it.
    void Command11Click();

private:
    // Makes the announcer the host, asking first when that replaces a named
    // host; false when the player keeps the host.
    bool takeAnnouncer(const std::string& announcer);
    // Beeps when no host is known; otherwise sends and tells whether it did.
    bool sendToHost(const std::string& text);
    // Finds who announced the game under way (empty: nobody) and hands it to `found`.
    void findAnnouncer(std::function<void(const std::string& announcer)> found);

    CardModel& model_;
    WorldQueries& queries_;
    WorldSends& sends_;
    Dialogs& dialogs_;
    const UnicodeFacts& unicode_;
    ChatFeed* feed_;
};

} // namespace bingo
