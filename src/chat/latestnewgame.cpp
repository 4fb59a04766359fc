#include "chat/latestnewgame.h"

#include <algorithm>

#include "chat/newgame.h"

namespace bingo {

LatestNewGame::Look LatestNewGame::look(std::string_view chat, std::string_view host)
{
    const std::string_view game = cutAtLastNewGame(chat, host);
    const bool found = game.data() != chat.data() || game.size() != chat.size();
    if (!found)
        return {game, false};

    const std::size_t end = chat.size() - game.size();
    const std::string_view before = chat.substr(end - std::min(end, kKept), std::min(end, kKept));
    const std::string_view after = game.substr(0, std::min(game.size(), kKept));
    // The same line: the text before it is the same (less what scrolled out),
    // and the game's text has only grown at its end.
    const bool same = seen_ && game.size() >= gameLength_ && game.starts_with(after_) &&
                      (before.ends_with(before_) || std::string_view(before_).ends_with(before));
    const bool hostChanged = seen_ && host != host_;
    const bool arrived = !same && !hostChanged;
    seen_ = true;
    host_.assign(host);
    before_.assign(before);
    after_.assign(after);
    gameLength_ = game.size();
    return {game, arrived};
}

} // namespace bingo
