#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QByteArray>
#include <QString>

#include "link/linklimits.h"
#include "link/linktimer.h"
#include "link/worldsocket.h"
#include "model/chatfeed.h"

namespace bingo {

// The chat as the world side pushes it: a watch connection of its own, and
// the program's copy of the chat (the whole lines among its last 64,000
// characters, as GetWAText gives them). The text of one read (a bounded amount, however many events it
// holds) is handed on in one go, before the copy is trimmed, so that every
// line is seen however much follows it at once. When the world side has no
// watch, or the watch drops (closed, or silent for 6 s), it asks again at
// most once every 5 s; after "unknown op" it asks that world side again only
// once a request to it has failed and a new connection answers.
class ChatWatch : public ChatFeed {
public:
    static constexpr int kSilenceLimitMs = 6000;
    static constexpr int kRetryPauseMs = 5000;

    ChatWatch(QString endpoint, LinkTimerFactory timers);
    ~ChatWatch() override;
    ChatWatch(const ChatWatch&) = delete;
    ChatWatch& operator=(const ChatWatch&) = delete;

    // Asks to watch; from then on the watch is held and asked for again when it drops.
    void start(const std::string& linkName);
    // A request to the world side failed: a world side that had no watch may
    // have been replaced by one that has.
    void worldCallFailed();

    // ChatFeed
    bool watching() const override { return state_ == State::Watching; }
    const std::string& chat() const override { return chat_; }
    std::uint64_t chatOrigin() const override { return origin_; }
    int addChatListener(std::function<void(std::string_view)> grew) override;
    void removeChatListener(int id) override;

private:
    enum class State { Idle, Asking, Watching, Unsupported };
    void ask();
    void lineArrived(QByteArrayView line);
    void dropped();
    void replace(std::string text);
    void append(std::string_view text);
    void heardSomething();
    // Tells every listener once of what the copy gained since they were last told, then trims it.
    void tellGrowth();
    // Tells every listener that the copy grew or was replaced.
    void tellListeners();

    QString endpoint_;
    std::string linkName_;
    WorldSocket socket_;
    std::unique_ptr<LinkTimer> silence_;
    std::unique_ptr<LinkTimer> retry_;
    State state_ = State::Idle;
    bool started_ = false;
    bool retryDue_ = false;
    std::string chat_;
    std::size_t chatCharacters_ = 0; // how many characters chat_ holds
    std::uint64_t origin_ = 0;       // chatOrigin()
    bool grown_ = false; // the copy holds text the listeners were not yet told of
    struct Listener {
        int id;
        std::function<void(std::string_view)> grew;
    };
    std::vector<Listener> listeners_;
    int nextListenerId_ = 1;
};

} // namespace bingo
