#pragma once

#include <sys/types.h>

#include <string>

#include <QString>

namespace bingo {

// What the player is told when the world's socket path belongs to another
// user: whose it is and that it was not used.
std::string foreignSocketText(const QString& path, uid_t owner);

} // namespace bingo
