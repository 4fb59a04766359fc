// Desktop notifications over a bus of the test's own, served by a stand-in
// for the desktop's notification service.

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>

#include "ui/desktopnotifier.h"
#include "uitest.h"

namespace bingo {
namespace {

// What a desktop's notification service is sent.
class FakeNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    QStringList got; // "app|replaces|icon|summary|body|actions|hints|timeout" per call

public slots:
    uint Notify(const QString& app, uint replaces, const QString& icon, const QString& summary, const QString& body,
                const QStringList& actions, const QVariantMap& hints, int timeout)
    {
        got << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                   .arg(app)
                   .arg(replaces)
                   .arg(icon, summary, body, actions.join(QLatin1Char(',')))
                   .arg(hints.size())
                   .arg(timeout);
        return static_cast<uint>(got.size());
    }
};

// A session bus of the test's own, for as long as it lives.
class PrivateBus {
public:
    PrivateBus()
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            return;
        process_.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (process_.waitForStarted(5000) && process_.waitForReadyRead(5000))
            address_ = QString::fromLatin1(process_.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        process_.kill();
        process_.waitForFinished(5000);
    }
    const QString& address() const { return address_; }

private:
    QProcess process_;
    QString address_;
};

TEST(DesktopNotifier, SendsTheNotificationToTheDesktopsService)
{
    PrivateBus bus;
    if (bus.address().isEmpty())
        GTEST_SKIP() << "no dbus-daemon on this machine";
    QDBusConnection service = QDBusConnection::connectToBus(bus.address(), QStringLiteral("service"));
    FakeNotifications notifications;
    ASSERT_TRUE(service.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &notifications,
                                       QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.Notifications")));

    DesktopNotifier notifier(QDBusConnection::connectToBus(bus.address(), QStringLiteral("player")));
    EXPECT_TRUE(notifier.notify(QStringLiteral("BINGO sent to Caller for card 3"), QStringLiteral("and more")));
    ASSERT_TRUE(test::waitFor([&] { return !notifications.got.isEmpty(); }));
    EXPECT_EQ(notifications.got, QStringList{QStringLiteral(
                                     "Bingo Qiv Card|0||BINGO sent to Caller for card 3|and more||0|8000")});

    QDBusConnection::disconnectFromBus(QStringLiteral("service"));
    QDBusConnection::disconnectFromBus(QStringLiteral("player"));
}

TEST(DesktopNotifier, WithNobodyServingNotificationsNothingHappens)
{
    PrivateBus bus;
    if (bus.address().isEmpty())
        GTEST_SKIP() << "no dbus-daemon on this machine";
    DesktopNotifier notifier(QDBusConnection::connectToBus(bus.address(), QStringLiteral("alone")));
    EXPECT_TRUE(notifier.notify(QStringLiteral("Card 1 is one call away"), {}));
    QDBusConnection::disconnectFromBus(QStringLiteral("alone"));
}

TEST(DesktopNotifier, WithoutABusItSendsNothing)
{
    QTemporaryDir folder;
    const QString nowhere = QStringLiteral("unix:path=") + folder.filePath(QStringLiteral("nobody"));
    DesktopNotifier notifier(QDBusConnection::connectToBus(nowhere, QStringLiteral("nowhere")));
    EXPECT_FALSE(notifier.notify(QStringLiteral("Card 1 is one call away"), {}));
    QDBusConnection::disconnectFromBus(QStringLiteral("nowhere"));
}

} // namespace
} // namespace bingo

#include "desktopnotifier_test.moc"
