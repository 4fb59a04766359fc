#include "link/chatwatch.h"

#include <algorithm>

#include <QJsonDocument>
#include <QJsonObject>

#include "chat/chatline.h"
#include "chat/chattext.h"
#include "chat/readablechat.h"
#include "link/worldtext.h"
#include "link/protocolreply.h"

namespace bingo {

ChatWatch::ChatWatch(QString endpoint, LinkTimerFactory timers)
    : endpoint_(std::move(endpoint)), silence_(timers()), retry_(timers())
{
    socket_.onLine([this](QByteArrayView line) { lineArrived(line); });
    socket_.onClosed([this] { dropped(); });
    // What one read brought is told in one go: a flood of small events costs
    // one pass per read, not one per event.
    socket_.onReadDone([this] { tellGrowth(); });
}

ChatWatch::~ChatWatch() = default;

void ChatWatch::start(const std::string& linkName)
{
    linkName_ = linkName;
    started_ = true;
    ask();
}

void ChatWatch::worldCallFailed()
{
    if (state_ != State::Unsupported)
        return;
    state_ = State::Idle;
    if (!retry_->isActive())
        retry_->start(kRetryPauseMs, [this] { ask(); });
}

void ChatWatch::ask()
{
    if (!started_ || state_ == State::Asking || state_ == State::Watching || state_ == State::Unsupported)
        return;
    if (socket_.open(endpoint_) != WorldSocket::Opened::Connected) {
        dropped();
        return;
    }
    QJsonObject request{{QStringLiteral("op"), QStringLiteral("watch")},
                        {QStringLiteral("link"), worldText(linkName_)}};
    state_ = State::Asking;
    // The call limit covers the connect and the reply; after it, silence does.
    silence_->start(kCallLimitMs, [this] { dropped(); });
    socket_.write(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');
}

void ChatWatch::dropped()
{
    tellGrowth(); // the lines read before the drop are the chat's all the same
    socket_.close();
    silence_->stop();
    if (state_ != State::Unsupported)
        state_ = State::Idle;
    if (started_ && state_ == State::Idle && !retry_->isActive())
        retry_->start(kRetryPauseMs, [this] { ask(); });
}

void ChatWatch::heardSomething()
{
    silence_->start(kSilenceLimitMs, [this] { dropped(); });
}

void ChatWatch::lineArrived(QByteArrayView line)
{
    // Every event is read the fast way replies are, straight into the card's text.
    LineObject object = readObjectLine(line).value_or(LineObject{});
    if (state_ == State::Asking) {
        const auto ok = object.boolean("ok");
        auto text = takeChat(object);
        if (ok && *ok && text) {
            state_ = State::Watching;
            heardSomething();
            replace(std::move(*text));
            return;
        }
        if (ok && !*ok && object.text("error") == "unknown op") {
            // This world side has no watch: poll it until another answers.
            state_ = State::Unsupported;
            socket_.close();
            silence_->stop();
            return;
        }
        dropped();
        return;
    }
    if (state_ != State::Watching)
        return;
    heardSomething();
    const auto event = object.text("event");
    if (event == "chat") {
        if (const auto text = object.text("text"))
            append(*text);
    } else if (event == "reset") {
        if (auto text = takeChat(object))
            replace(std::move(*text));
    }
    // "alive" and anything else: only a sign of life.
}

void ChatWatch::replace(std::string text)
{
    tellGrowth(); // what was said before the chat was replaced is told first
    // A text that goes on from the copy (a watch asked for again) keeps the
    // positions of the lines both hold, so that no line read before reads as
    // new; any other is another text, wherever it starts.
    const auto shared = lineUp(chat_, text);
    origin_ += shared ? *shared : chat_.size() + 1;
    chat_ = std::move(text);
    chatCharacters_ = characterCount(chat_);
    grown_ = true;
}

void ChatWatch::append(std::string_view text)
{
    chat_ += text;
    chatCharacters_ += characterCount(text);
    grown_ = true;
}

void ChatWatch::tellGrowth()
{
    if (!grown_)
        return;
    grown_ = false;
    // Whoever listens sees the new text whole before the copy is cut back.
    tellListeners();
    if (chatCharacters_ > kChatLimit) {
        // Cut at a line start, so that the copy never begins inside a line.
        const std::size_t over = firstCharacters(chat_, chatCharacters_ - kChatLimit).size();
        const std::size_t cut = over > 0 && chat_[over - 1] == '\n' ? over : nextLineStart(chat_, over);
        chatCharacters_ -= characterCount(std::string_view(chat_).substr(0, cut));
        chat_.erase(0, cut);
        origin_ += cut;
    }
}

int ChatWatch::addChatListener(std::function<void(std::string_view)> grew)
{
    listeners_.push_back({nextListenerId_, std::move(grew)});
    return nextListenerId_++;
}

void ChatWatch::removeChatListener(int id)
{
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void ChatWatch::tellListeners()
{
    // By id, so that a listener removed by an earlier one is not told.
    std::vector<int> ids;
    ids.reserve(listeners_.size());
    for (const auto& l : listeners_)
        ids.push_back(l.id);
    for (int id : ids) {
        const auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; });
        if (it != listeners_.end() && it->grew) {
            const auto grew = it->grew; // the listener may remove itself while it runs
            grew(chat_);
        }
    }
}

} // namespace bingo
