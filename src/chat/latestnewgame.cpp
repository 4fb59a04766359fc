#include "chat/latestnewgame.h"

#include "chat/newgame.h"

namespace bingo {

LatestNewGame::Look LatestNewGame::look(std::string_view chat, std::string_view host, std::uint64_t origin)
{
    const std::string_view game = cutAtLastNewGame(chat, host);
    const bool found = game.data() != chat.data() || game.size() != chat.size();
    if (!found)
        return {game, false};
    // Two lines never end at the same place, so the game's start names its line.
    const std::uint64_t gameAt = origin + static_cast<std::uint64_t>(chat.size() - game.size());
    const bool hostChanged = gameAt_ && host != host_;
    const bool arrived = gameAt != gameAt_ && !hostChanged;
    gameAt_ = gameAt;
    host_.assign(host);
    return {game, arrived};
}

} // namespace bingo
