#include "ui/desktopnotifier.h"

#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

namespace bingo {

DesktopNotifier::DesktopNotifier(QDBusConnection connection) : connection_(std::move(connection)) {}

bool DesktopNotifier::notify(const QString& summary, const QString& body)
{
    if (!connection_)
        connection_ = QDBusConnection::sessionBus();
    if (!connection_->isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                                                       QString::fromLatin1(kService), QStringLiteral("Notify"));
    call << QStringLiteral("Bingo Qiv Card") // app_name
         << 0u                               // replaces_id: a new one
         << QString()                        // app_icon
         << summary << body
         << QStringList()                    // actions
         << QVariantMap()                    // hints
         << kShownMs;                        // expire_timeout
    // The answer, or the bus's word that nobody serves the name, is not waited for.
    call.setAutoStartService(true);
    return connection_->send(call);
}

} // namespace bingo
