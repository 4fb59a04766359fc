#pragma once

#include <QString>

namespace bingo {

// Whether a world side answers at `endpoint`: it takes a connection and
// replies to the question whether the world client is there, within
// `waitMs` milliseconds. Runs an event loop of its own until then; for use
// before any window is shown.
bool worldAnswers(const QString& endpoint, int waitMs);

} // namespace bingo
