#include "chat/callssofar.h"

#include "chat/callfinder.h"

namespace bingo {

const CallBoard& CallsSoFar::heard(std::string_view game, std::optional<std::uint64_t> at, std::string_view host)
{
    // Another game, another host, text from elsewhere, or less text than was
    // read: nothing read before counts.
    if (!at || at != gameAt_ || host != host_ || game.size() < read_) {
        gameAt_ = at;
        host_.assign(host);
        read_ = 0;
        heard_.clear();
    }
    const std::string_view fresh = game.substr(read_);
    const std::size_t lastFeed = fresh.rfind('\n');
    const std::size_t whole = lastFeed == std::string_view::npos ? 0 : lastFeed + 1;
    FindCalledNumbers(fresh.substr(0, whole), host, heard_);
    read_ += whole;
    // A line without its end yet counts as it stands now, and is read again.
    withLastLine_ = heard_;
    FindCalledNumbers(fresh.substr(whole), host, withLastLine_);
    return withLastLine_;
}

} // namespace bingo
