// Desktop notifications over a bus of the test's own, served by a stand-in
// for the desktop's notification service.

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>

#include "ui/desktop/desktopnotifier.h"
#include "uitest.h"

namespace bingo {
namespace {

// What a desktop's notification service is sent; it lists the capabilities it is given.
class FakeNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    // Each GetCapabilities call returns this list unchanged; the cases expect escaped text only
    // when the list holds "body-markup".
    explicit FakeNotifications(QStringList capabilities) : capabilities_(std::move(capabilities)) {}
    QStringList got; // "app|replaces|icon|summary|body|actions|hints|timeout" per call
    int asked = 0;   // GetCapabilities calls

public slots:
    // Counted so the test can check that the notifier asks for the capabilities once for all its
    // notifications.
    QStringList GetCapabilities()
    {
        ++asked;
        return capabilities_;
    }
    // Records every call as one line in got, with the fields in call order, the actions joined by
    // commas and the hints as key=value:type joined by commas.
    uint Notify(const QString& app, uint replaces, const QString& icon, const QString& summary, const QString& body,
                const QStringList& actions, const QVariantMap& hints, int timeout)
    {
        QStringList hinted;
        // QVariantMap keeps its keys sorted, so desktop-entry always comes before urgency, the
        // order the expected strings use.
        for (auto h = hints.begin(); h != hints.end(); ++h) {
            // A byte as its number, not as a character.
            const bool byte = h.value().typeId() == QMetaType::UChar;
            // The type name is kept too, so the test sees that urgency goes out as a byte, for
            // example "urgency=1:uchar", and desktop-entry as a QString.
            hinted << h.key() + QLatin1Char('=') + (byte ? QString::number(h.value().toUInt()) : h.value().toString()) +
                          QLatin1Char(':') + QString::fromLatin1(h.value().typeName());
        }
        got << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                   .arg(app)
                   .arg(replaces)
                   .arg(icon, summary, body, actions.join(QLatin1Char(',')), hinted.join(QLatin1Char(',')))
                   .arg(timeout);
        // The id handed back is the number of calls so far: 1 for the first, 2 for the second,
        // never 0.
        return static_cast<uint>(got.size());
    }

private:
    QStringList capabilities_;
};

// A session bus of the test's own, for as long as it lives.
class PrivateBus {
public:
    // Without dbus-daemon on the path the address stays empty, and each test that needs the bus
    // skips itself.
    PrivateBus()
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            return;
        // --nofork keeps the daemon as this child, so killing the process ends the bus;
        // --print-address=1 writes its address to standard output.
        process_.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        // Waits up to five seconds each for the start and for the first output, whose first line
        // is the address; a timeout leaves the address empty.
        if (process_.waitForStarted(5000) && process_.waitForReadyRead(5000))
            address_ = QString::fromLatin1(process_.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        // Waits after the kill so that no daemon outlives the test.
        process_.kill();
        process_.waitForFinished(5000);
    }
    const QString& address() const { return address_; }

private:
    QProcess process_;
    QString address_;
};

// Texts from the world go out as plain text: escaped for a server that reads
// markup, as they are for one that shows them as they are.
TEST(DesktopNotifier, SendsPlainTextWithTheProgramsEntryIconAndUrgency)
{
    PrivateBus bus;
    if (bus.address().isEmpty())
        GTEST_SKIP() << "no dbus-daemon on this machine";
    // Angle brackets, quotes and an entity already written as &amp;: with markup read, each < > &
    // must become an entity, so &amp; turns into &amp;amp;.
    const QString summary = QStringLiteral("JACKPOT sent to <b>Cal</b><a href=\"file:///etc/\">&amp;");
    const QString body = QStringLiteral("BINGO sent to <i>x</i> & co for card 1");
    const QString hints = QStringLiteral("desktop-entry=bingoqivcard:QString,urgency=%1:uchar");
    const struct {
        const char* name;
        QStringList capabilities;
        QString summary;
        QString body;
    } cases[] = {
        {"markup read", {QStringLiteral("body"), QStringLiteral("body-markup"), QStringLiteral("actions")},
         QStringLiteral("JACKPOT sent to &lt;b&gt;Cal&lt;/b&gt;&lt;a href=\"file:///etc/\"&gt;&amp;amp;"),
         QStringLiteral("BINGO sent to &lt;i&gt;x&lt;/i&gt; &amp; co for card 1")},
        {"shown as it is", {QStringLiteral("body"), QStringLiteral("actions")}, summary, body},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Named connections are dropped at the end of each case, so the next case can connect
        // under the same name and register the same service again.
        QDBusConnection service = QDBusConnection::connectToBus(bus.address(), QStringLiteral("service"));
        FakeNotifications notifications(c.capabilities);
        ASSERT_TRUE(service.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &notifications,
                                           QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.Notifications")));
        {
            // The notifier lives in its own scope and is gone before the recorded calls are
            // compared.
            DesktopNotifier notifier(QDBusConnection::connectToBus(bus.address(), QStringLiteral("player")));
            // The second goes out before the server has answered the first's question.
            EXPECT_TRUE(notifier.notify(summary, body, DesktopNotifier::Urgency::Normal));
            EXPECT_TRUE(notifier.notify(QStringLiteral("Card 3 is one call away"), {}, DesktopNotifier::Urgency::Low));
            ASSERT_TRUE(test::waitFor([&] { return notifications.got.size() == 2; }));
            EXPECT_TRUE(notifier.notify(QStringLiteral("a<b"), {}, DesktopNotifier::Urgency::Low));
            ASSERT_TRUE(test::waitFor([&] { return notifications.got.size() == 3; }));
        }
        // The third caption is escaped only for a server that lists body-markup.
        const QString third = c.capabilities.contains(QStringLiteral("body-markup")) ? QStringLiteral("a&lt;b")
                                                                                      : QStringLiteral("a<b");
        // Each line expects the program's name, 0 for replaces, the icon, no actions and an 8000
        // ms timeout; Normal urgency gives urgency=1 and Low gives urgency=0.
        EXPECT_EQ(notifications.got.join(QLatin1Char('\n')).toStdString(),
                  (QStringList{QStringLiteral("Bingo Qiv Card|0|bingoqivcard|%1|%2||%3|8000")
                                   .arg(c.summary, c.body, hints.arg(1)),
                               QStringLiteral("Bingo Qiv Card|0|bingoqivcard|Card 3 is one call away|||%1|8000")
                                   .arg(hints.arg(0)),
                               QStringLiteral("Bingo Qiv Card|0|bingoqivcard|%1|||%2|8000").arg(third, hints.arg(0))})
                      .join(QLatin1Char('\n'))
                      .toStdString());
        EXPECT_EQ(notifications.asked, 1); // asked once, not at every notification
        // Both connections are closed by name so the case after this one starts from none.
        QDBusConnection::disconnectFromBus(QStringLiteral("service"));
        QDBusConnection::disconnectFromBus(QStringLiteral("player"));
    }
}

TEST(DesktopNotifier, WithNobodyServingNotificationsNothingHappens)
{
    PrivateBus bus;
    if (bus.address().isEmpty())
        GTEST_SKIP() << "no dbus-daemon on this machine";
    // The bus is up but no one owns org.freedesktop.Notifications; notify still reports success.
    DesktopNotifier notifier(QDBusConnection::connectToBus(bus.address(), QStringLiteral("alone")));
    EXPECT_TRUE(notifier.notify(QStringLiteral("Card 1 is one call away"), {}, DesktopNotifier::Urgency::Low));
    QDBusConnection::disconnectFromBus(QStringLiteral("alone"));
}

TEST(DesktopNotifier, WithoutABusItSendsNothing)
{
    QTemporaryDir folder;
    // A socket path in a fresh empty folder, where nothing listens, so the connection never comes
    // up.
    const QString nowhere = QStringLiteral("unix:path=") + folder.filePath(QStringLiteral("nobody"));
    DesktopNotifier notifier(QDBusConnection::connectToBus(nowhere, QStringLiteral("nowhere")));
    // With the connection not made, notify reports false.
    EXPECT_FALSE(notifier.notify(QStringLiteral("Card 1 is one call away"), {}, DesktopNotifier::Urgency::Low));
    QDBusConnection::disconnectFromBus(QStringLiteral("nowhere"));
}

} // namespace
} // namespace bingo

#include "desktopnotifier_test.moc"
