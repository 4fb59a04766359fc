#pragma once

#include <string>

namespace bingo {

class CardModel;
class Dialogs;
class WorldQueries;

// "Pelmar Recovery": rebuilds the cards and the called numbers from the
// host's recovery ESPs in the chat.
class HostRecovery {
public:
    HostRecovery(CardModel& model, WorldQueries& queries, Dialogs& dialogs);

    // Rebuilds the cards, marks the called numbers, names the host and
    // reports which cards came back; says so when the chat holds no recovery.
    void RecoverCards();

private:
    void recoverFrom(const std::string& chat);
    void noRecovery();

    CardModel& model_;
    WorldQueries& queries_;
    Dialogs& dialogs_;
};

} // namespace bingo
