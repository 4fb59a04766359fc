/*
 * Probes for a world side by sending one WAIsWaThere line on a fresh socket. It then waits in a
 * local event loop for the first line, a close or the deadline, whichever comes first.
 */
#include "link/worldprobe.h"

#include <QEventLoop>
#include <QTimer>

#include "link/protocolreply.h"
#include "link/worldsocket.h"

namespace bingo {

bool worldAnswers(const QString& endpoint, int waitMs)
{
    WorldSocket socket;
    if (socket.open(endpoint) != WorldSocket::Opened::Connected)
        return false;
    bool answered = false;
    QEventLoop loop;
    // Anything that answers the protocol counts, whatever its answer.
    socket.onLine([&](QByteArrayView line) {
        // A well-formed reply counts even with "ok" false. Only the first line is judged, since
        // the loop quits on it.
        answered = readReplyLine(line).has_value();
        loop.quit();
    });
    socket.onClosed([&] { loop.quit(); });
    if (!socket.write("{\"op\":\"WAIsWaThere\"}\n"))
        return false;
    QTimer::singleShot(waitMs, &loop, &QEventLoop::quit);
    loop.exec();
    return answered;
}

} // namespace bingo
