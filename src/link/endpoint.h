#pragma once

#include <QString>

namespace bingo {

// Where the world side listens: $BINGOQIV_WORLDSAPI when set and not empty,
// else $XDG_RUNTIME_DIR/worldsapi.sock, else /tmp/worldsapi-<uid>.sock.
QString worldsApiEndpoint();

} // namespace bingo
