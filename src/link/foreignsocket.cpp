/*
 * Builds the message shown when the world's socket path is owned by another user, naming that user
 * by login name when the password database has one for the id.
 */
#include "link/foreignsocket.h"

#include <pwd.h>

#include <QFile>

namespace bingo {

std::string foreignSocketText(const QString& path, uid_t owner)
{
    std::string who = "user id " + std::to_string(owner);
    // With no entry, or an entry with no name, the text keeps only the numeric form, for example
    // "user id 1001".
    if (const passwd* entry = ::getpwuid(owner); entry && entry->pw_name)
        who = std::string(entry->pw_name) + " (" + who + ")";
    return "The world's socket " + QFile::encodeName(path).toStdString() + " belongs to " + who +
           ", not to you, so Bingo Qiv did not talk to it. Start your own WorldsAway (or practice world), "
           "or remove that socket, then restart Bingo Qiv.";
}

} // namespace bingo
