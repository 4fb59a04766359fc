/*
 * Picks the world side's socket path: an explicit override first, then the session's runtime
 * directory.
 */
#include "link/endpoint.h"

#include <unistd.h>

#include <QByteArray>

namespace bingo {

QString worldsApiEndpoint()
{
    const QByteArray explicitPath = qgetenv("BINGOQIV_WORLDSAPI");
    if (!explicitPath.isEmpty())
        return QString::fromLocal8Bit(explicitPath);
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        return QString::fromLocal8Bit(runtime) + QStringLiteral("/worldsapi.sock");
    // Uid 1000 gives /tmp/worldsapi-1000.sock, so each user on the machine gets a path of their
    // own.
    return QStringLiteral("/tmp/worldsapi-%1.sock").arg(static_cast<qulonglong>(getuid()));
}

} // namespace bingo
