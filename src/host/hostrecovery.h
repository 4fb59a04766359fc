#pragma once

#include <string>

namespace bingo {

class CardModel;
class Dialogs;
class UnicodeFacts;
class WorldQueries;

constexpr const char* kOtherRecoveryTitle = "Bingo Qiv - Recover From Another?";
// Ends the summary of a recovery that left the host field empty.
constexpr const char* kNoHostAfterRecovery =
    "\n\nThe recovery named no host, so the Host box is now empty: "
    "no call is counted and no claim is sent until you type the host's name there.";

// The question put when the only recovery in the chat is not from the named
// host: both names shown apart, and said to look alike when they do.
std::string otherRecoveryQuestion(const std::string& sender, const std::string& host, const UnicodeFacts& unicode);

// "Pelmar Recovery": rebuilds the cards and the called numbers from the
// host's recovery ESPs in the chat.
class HostRecovery {
public:
    // `unicode` shows the names of the question apart.
    HostRecovery(CardModel& model, WorldQueries& queries, Dialogs& dialogs, const UnicodeFacts& unicode);

    // Rebuilds the cards from one sender's recovery, marks the called
    // numbers, names the host and reports which cards came back; says so when
    // the chat holds no recovery. While a host is named, that host's recovery
    // is taken, and another's only when the player says Yes.
    void RecoverCards();

private:
    void recoverFrom(const std::string& chat);
    void noRecovery();

    CardModel& model_;
    WorldQueries& queries_;
    Dialogs& dialogs_;
    const UnicodeFacts& unicode_;
};

} // namespace bingo
