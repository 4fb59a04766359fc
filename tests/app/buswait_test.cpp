// The desktop's buses against the card's start-up: the probe that tells a bus
// that never answers from one that answers or is not there, and the card
// itself (buswaitchild) in a child process on a virtual X display, beside a
// session bus, an accessibility bus and an org.a11y.Bus that each may never
// answer. The card must show its window and keep its timer firing whatever
// they do; it says once in its log which of them it gave up on.

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "app/busprobe.h"

namespace bingo {

// The answers by name in a failure's message.
void PrintTo(BusAnswer answer, std::ostream* out)
{
    constexpr const char* kNames[] = {"Answered", "Refused", "Silent", "NotTried"};
    *out << kNames[static_cast<int>(answer)];
}

namespace {

using namespace std::chrono_literals;

// A Unix socket that takes every connection and never says a word: the
// kernel queues the connections and nobody reads them.
class SilentBus {
public:
    // On a path, or with `abstractName`, on a name of the abstract namespace.
    explicit SilentBus(const std::string& name, bool abstractName = false)
    {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::size_t offset = abstractName ? 1 : 0;
        std::memcpy(address.sun_path + offset, name.data(), name.size());
        const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + name.size());
        ok_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), length) == 0 &&
              ::listen(fd_, 64) == 0;
        address_ = (abstractName ? "unix:abstract=" : "unix:path=") + name;
    }
    ~SilentBus()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    SilentBus(const SilentBus&) = delete;
    SilentBus& operator=(const SilentBus&) = delete;

    bool ok() const { return ok_; }
    const std::string& address() const { return address_; }

private:
    int fd_ = -1;
    bool ok_ = false;
    std::string address_;
};

// A session bus of the test's own, for as long as it lives.
class TestBus {
public:
    TestBus()
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            return;
        process_.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (process_.waitForStarted(10000) && process_.waitForReadyRead(10000))
            address_ = process_.readLine().trimmed().toStdString();
    }
    ~TestBus()
    {
        process_.kill();
        process_.waitForFinished(10000);
    }
    // Empty when no dbus-daemon started.
    const std::string& address() const { return address_; }

private:
    QProcess process_;
    std::string address_;
};

// An X server of the test's own (Xvfb): the card's menu bar and its screen
// reader bridge reach for the buses on X11 as on a desktop.
class VirtualDisplay {
public:
    VirtualDisplay()
    {
        process_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                                QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                                                QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (process_.waitForStarted(10000) && process_.waitForReadyRead(20000))
            name_ = QStringLiteral(":") + QString::fromLatin1(process_.readLine().trimmed());
    }
    ~VirtualDisplay()
    {
        process_.kill();
        process_.waitForFinished(10000);
    }
    // ":N"; empty when no X server started.
    const QString& name() const { return name_; }

private:
    QProcess process_;
    QString name_;
};

// org.a11y.Bus, the desktop's accessibility service, as a stand-in: with an
// address it says a screen reader runs and gives that address; without one
// it takes every call and never answers.
class AccessibilityService : public QDBusVirtualObject {
public:
    explicit AccessibilityService(std::optional<QString> address) : address_(std::move(address)) {}

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (!address_)
            return true; // taken, and never answered
        if (message.member() == QLatin1String("GetAddress"))
            return connection.send(message.createReply(*address_));
        // IsEnabled and ScreenReaderEnabled, through org.freedesktop.DBus.Properties.Get.
        if (message.member() == QLatin1String("Get"))
            return connection.send(message.createReply(QVariant::fromValue(QDBusVariant(true))));
        return false;
    }

private:
    std::optional<QString> address_;
};

// Where each test works: a path that needs no escape in a bus address.
const QString kWorkFolder = QDir::tempPath() + QStringLiteral("/bingoqivcard-bus-XXXXXX");

// ---- the probe ------------------------------------------------------------------

TEST(BusProbe, TellsABusThatNeverAnswersFromOneThatAnswersOrIsNotThere)
{
    const TestBus bus;
    ASSERT_FALSE(bus.address().empty()) << "no dbus-daemon (scripts/install-deps installs dbus)";
    const QTemporaryDir folder(kWorkFolder);
    const std::string path = folder.path().toStdString();
    const SilentBus silent(path + "/silent");
    const SilentBus silentAbstract("bingoqivcard-test-" + std::to_string(::getpid()), true);
    const SilentBus silentSpaced(path + "/a b,c");
    ASSERT_TRUE(silent.ok() && silentAbstract.ok() && silentSpaced.ok());
    const std::string nobody = "unix:path=" + path + "/nobody";
    // A bus that answers does so at once and one that never answers never
    // does: the bound each row waits decides nothing but the test's length.
    constexpr std::chrono::milliseconds kAnyLength = 20s;
    constexpr std::chrono::milliseconds kShort = 100ms;
    const struct {
        const char* name;
        std::string address;
        std::chrono::milliseconds bound;
        BusAnswer expected;
    } cases[] = {
        {"a bus that answers", bus.address(), kAnyLength, BusAnswer::Answered},
        {"a socket that takes the connection and says nothing", silent.address(), kShort, BusAnswer::Silent},
        {"the same on an abstract name", silentAbstract.address(), kShort, BusAnswer::Silent},
        {"the same on a path written with escapes", "unix:path=" + path + "/a%20b%2cc", kShort, BusAnswer::Silent},
        {"a path with bytes the library wants escaped", silentSpaced.address(), kAnyLength, BusAnswer::Refused},
        {"a path nobody listens on", nobody, kAnyLength, BusAnswer::Refused},
        {"the first alternative refuses, the next answers", nobody + ";" + bus.address(), kAnyLength,
         BusAnswer::Answered},
        {"the first alternative refuses, the next says nothing", nobody + ";" + silent.address(), kShort,
         BusAnswer::Silent},
        {"the refusing address start-up points a silent bus at", kRefusingBusAddress, kAnyLength, BusAnswer::Refused},
        {"an address that does not parse", "unix", kAnyLength, BusAnswer::Refused},
        {"an address the D-Bus library starts a bus for", "autolaunch:", kAnyLength, BusAnswer::NotTried},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(probeBus(c.address, c.bound), c.expected);
    }
}

// ---- the card ---------------------------------------------------------------------

enum class Session : unsigned char { Answers, Silent, SilentInRuntimeFolder, Missing };
enum class AtSpiVariable : unsigned char { Unset, Silent };
enum class Registry : unsigned char { None, NeverAnswers, NamesSilentBus, NamesSessionBus };

struct BusCase {
    const char* name;
    Session session;
    AtSpiVariable atSpi;
    Registry registry;
    std::vector<const char*> told; // how each of the card's bingoqivcard.bus lines starts, in order
};

void PrintTo(const BusCase& c, std::ostream* out) { *out << c.name; }

constexpr const char* kSessionTold = "The session bus (";
constexpr const char* kAccessibilityBusTold = "The accessibility bus (";
constexpr const char* kRegistryTold = "The desktop's accessibility service (org.a11y.Bus on the session bus) did not";

// Long enough for any start on a loaded machine, and shorter than the 25 s the
// toolkit's own D-Bus calls wait before they give up: a card that waits on
// org.a11y.Bus is still waiting when this runs out.
constexpr int kChildLimitMs = 20000;

class CardBesideBuses : public ::testing::TestWithParam<BusCase> {};

TEST_P(CardBesideBuses, ShowsItsWindowAndKeepsItsTimerFiring)
{
    const BusCase& c = GetParam();
    const QTemporaryDir work(kWorkFolder);
    const QDir dir(work.path());
    ASSERT_TRUE(dir.mkdir(QStringLiteral("runtime")) && dir.mkdir(QStringLiteral("config")));
    QFile::setPermissions(dir.filePath(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    {
        // A settings file means no first-run welcome box.
        QFile settings(dir.filePath(QStringLiteral("config/BingoQivCard")));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("1,\"500\"\r\n");
    }
    const VirtualDisplay display;
    ASSERT_FALSE(display.name().isEmpty()) << "no Xvfb (scripts/install-deps installs xvfb)";
    const TestBus bus;
    ASSERT_FALSE(bus.address().empty()) << "no dbus-daemon (scripts/install-deps installs dbus)";
    const SilentBus silent(dir.filePath(QStringLiteral("silent")).toStdString());
    const std::string runtimeBusPath = dir.filePath(QStringLiteral("runtime/bus")).toStdString();
    std::optional<SilentBus> runtimeBus;
    if (c.session == Session::SilentInRuntimeFolder)
        runtimeBus.emplace(runtimeBusPath);
    ASSERT_TRUE(silent.ok() && (!runtimeBus || runtimeBus->ok()));

    std::optional<AccessibilityService> service;
    QDBusConnection registry = QDBusConnection::connectToBus(QString::fromStdString(bus.address()), QStringLiteral("registry"));
    if (c.registry != Registry::None) {
        service.emplace(c.registry == Registry::NeverAnswers      ? std::nullopt
                        : c.registry == Registry::NamesSilentBus ? std::optional(QString::fromStdString(silent.address()))
                                                                 : std::optional(QString::fromStdString(bus.address())));
        ASSERT_TRUE(registry.registerVirtualObject(QStringLiteral("/org/a11y/bus"), &*service));
        ASSERT_TRUE(registry.registerService(QStringLiteral("org.a11y.Bus")));
    }

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP", "XDG_SESSION_TYPE", "DBUS_SESSION_BUS_ADDRESS",
                             "AT_SPI_BUS_ADDRESS", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "NO_AT_BRIDGE",
                             "DBUS_STARTER_ADDRESS", "DBUS_STARTER_BUS_TYPE", "SESSION_MANAGER"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("DISPLAY"), display.name());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("runtime")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("HOME"), work.path());
    const std::string sessionAddress = c.session == Session::Answers ? bus.address()
                                       : c.session == Session::Silent ? silent.address()
                                       : c.session == Session::Missing
                                           ? "unix:path=" + dir.filePath(QStringLiteral("nobody")).toStdString()
                                           : std::string();
    if (!sessionAddress.empty())
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromStdString(sessionAddress));
    if (c.atSpi == AtSpiVariable::Silent)
        env.insert(QStringLiteral("AT_SPI_BUS_ADDRESS"), QString::fromStdString(silent.address()));

    QProcess card;
    card.setProcessEnvironment(env);
    QEventLoop loop;
    QObject::connect(&card, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&card, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    // Only a card that never shows its window or stops ticking gets here.
    QTimer::singleShot(kChildLimitMs, &loop, &QEventLoop::quit);
    card.start(QStringLiteral(BUS_WAIT_CHILD));
    loop.exec(); // the stand-in service answers from this loop
    const bool ended = card.state() == QProcess::NotRunning;
    if (!ended) {
        card.kill();
        card.waitForFinished(10000);
    }
    const QString out = QString::fromLocal8Bit(card.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(card.readAllStandardError());
    registry.unregisterService(QStringLiteral("org.a11y.Bus"));
    QDBusConnection::disconnectFromBus(QStringLiteral("registry"));

    ASSERT_TRUE(ended) << "the card was still waiting; it printed:\n"
                       << out.toStdString() << "and on standard error:\n"
                       << err.toStdString();
    EXPECT_EQ(out.toStdString(), "shown\nticked 50\n") << err.toStdString();
    EXPECT_EQ(card.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(card.exitCode(), 0);
    std::vector<std::string> told;
    for (const QString& line : err.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("bingoqivcard.bus: ")))
            told.push_back(line.mid(18).toStdString());
    ASSERT_EQ(told.size(), c.told.size()) << err.toStdString();
    for (std::size_t i = 0; i < told.size(); ++i)
        EXPECT_EQ(told[i].rfind(c.told[i], 0), 0u) << told[i];
}

INSTANTIATE_TEST_SUITE_P(
    Buses, CardBesideBuses,
    ::testing::Values(
        BusCase{"SessionBusNeverAnswers", Session::Silent, AtSpiVariable::Unset, Registry::None, {kSessionTold}},
        BusCase{"SessionBusInTheRuntimeFolderNeverAnswers", Session::SilentInRuntimeFolder, AtSpiVariable::Unset,
                Registry::None, {kSessionTold}},
        BusCase{"AccessibilityBusFromTheVariableNeverAnswers", Session::Answers, AtSpiVariable::Silent,
                Registry::None, {kAccessibilityBusTold}},
        BusCase{"AccessibilityServiceNeverAnswers", Session::Answers, AtSpiVariable::Unset, Registry::NeverAnswers,
                {kRegistryTold}},
        BusCase{"AccessibilityServiceNamesABusThatNeverAnswers", Session::Answers, AtSpiVariable::Unset,
                Registry::NamesSilentBus, {kAccessibilityBusTold}},
        BusCase{"NoSessionBus", Session::Missing, AtSpiVariable::Unset, Registry::None, {}},
        BusCase{"BothBusesAnswer", Session::Answers, AtSpiVariable::Unset, Registry::NamesSessionBus, {}}),
    [](const ::testing::TestParamInfo<BusCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace bingo
