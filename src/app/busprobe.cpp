#include "app/busprobe.h"

#include <QLoggingCategory>
#include <QString>

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

Q_LOGGING_CATEGORY(busLog, "bingoqivcard.bus")

namespace bingo {

namespace {

using SteadyClock = std::chrono::steady_clock;

// A bus sending more than this without finishing its line or its message is
// talking, whatever it says: it is not the silent bus the probe looks for.
constexpr std::size_t kLongestLine = 16 * 1024;
constexpr std::uint32_t kLongestHeaderFields = 64 * 1024;
constexpr std::uint32_t kLongestBody = 1024 * 1024;

constexpr std::uint32_t kHelloSerial = 1;
constexpr std::uint32_t kGetAddressSerial = 2;

// The time left until a fixed moment, as poll() takes it.
class Deadline {
public:
    explicit Deadline(std::chrono::milliseconds bound) : end_(SteadyClock::now() + bound) {}
    // Milliseconds left, rounded up; 0 once the moment has passed.
    int left() const
    {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end_ - SteadyClock::now()).count();
        return static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
    }

private:
    SteadyClock::time_point end_;
};

// A socket descriptor, closed with its owner.
class Socket {
public:
    explicit Socket(int fd = -1) : fd_(fd) {}
    Socket(Socket&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Socket& operator=(Socket&&) = delete;
    ~Socket()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // The descriptor; -1 when none.
    int fd() const { return fd_; }

private:
    int fd_;
};

// Waits for `events` on `fd` until the deadline: >0 ready, 0 the deadline passed, <0 failed.
int waitFor(int fd, short events, const Deadline& deadline)
{
    for (;;) {
        pollfd p{fd, events, 0};
        const int ready = ::poll(&p, 1, deadline.left());
        if (ready >= 0 || errno != EINTR)
            return ready;
    }
}

// How one step of the conversation ended.
enum class Step : unsigned char { Done, Closed, TimedOut };

Step sendAll(int fd, std::string_view data, const Deadline& deadline)
{
    while (!data.empty()) {
        // MSG_NOSIGNAL: a bus that hung up must not end the program with SIGPIPE.
        const ssize_t sent = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            data.remove_prefix(static_cast<std::size_t>(sent));
            continue;
        }
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
            return Step::Closed;
        const int ready = waitFor(fd, POLLOUT, deadline);
        if (ready == 0)
            return Step::TimedOut;
        if (ready < 0)
            return Step::Closed;
    }
    return Step::Done;
}

// Appends what the bus sent next to `buffer`.
Step readMore(int fd, std::string& buffer, const Deadline& deadline)
{
    for (;;) {
        char chunk[4096];
        const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
        if (got > 0) {
            buffer.append(chunk, static_cast<std::size_t>(got));
            return Step::Done;
        }
        if (got == 0)
            return Step::Closed;
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            return Step::Closed;
        const int ready = waitFor(fd, POLLIN, deadline);
        if (ready == 0)
            return Step::TimedOut;
        if (ready < 0)
            return Step::Closed;
    }
}

// ---- addresses ----------------------------------------------------------------

// One alternative of a D-Bus address: "unix:path=/run/user/1000/bus".
struct AddressEntry {
    std::string transport;
    std::map<std::string, std::string, std::less<>> keys;
};

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// What an address may hold unescaped.
bool plainInAddress(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           std::string_view("-_/.\\*").find(c) != std::string_view::npos;
}

// A value with its %xx escapes undone; nothing when an escape is broken or
// a byte that must be escaped is not, which the D-Bus library refuses too.
std::optional<std::string> unescaped(std::string_view value)
{
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (plainInAddress(value[i])) {
            out += value[i];
            continue;
        }
        if (value[i] != '%')
            return std::nullopt;
        if (i + 2 >= value.size())
            return std::nullopt;
        const int high = hexDigit(value[i + 1]);
        const int low = hexDigit(value[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

// The alternatives in order; nothing when the address does not parse, which
// the D-Bus library refuses at once as well.
std::optional<std::vector<AddressEntry>> parseAddress(std::string_view address)
{
    std::vector<AddressEntry> entries;
    while (!address.empty()) {
        const std::size_t end = std::min(address.find(';'), address.size());
        const std::string_view text = address.substr(0, end);
        address.remove_prefix(std::min(end + 1, address.size()));
        if (text.empty())
            continue;
        const std::size_t colon = text.find(':');
        if (colon == std::string_view::npos || colon == 0)
            return std::nullopt;
        AddressEntry entry{std::string(text.substr(0, colon)), {}};
        std::string_view pairs = text.substr(colon + 1);
        while (!pairs.empty()) {
            const std::size_t comma = std::min(pairs.find(','), pairs.size());
            const std::string_view pair = pairs.substr(0, comma);
            pairs.remove_prefix(std::min(comma + 1, pairs.size()));
            const std::size_t equals = pair.find('=');
            if (equals == std::string_view::npos || equals == 0)
                return std::nullopt;
            const auto value = unescaped(pair.substr(equals + 1));
            if (!value)
                return std::nullopt;
            entry.keys.emplace(std::string(pair.substr(0, equals)), *value);
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string escapedAddressValue(std::string_view value)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (plainInAddress(c)) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        }
    }
    return out;
}

// ---- dialling -------------------------------------------------------------------

enum class Dial : unsigned char {
    Connected,
    Failed,  // at once, as the library's own connect would
    Stuck,   // the connection was neither taken nor refused in time: the library's blocking connect would wait
    Unknown, // a transport the probe does not dial
};

struct Dialled {
    Dial dial;
    Socket socket;
};

Dialled connectTo(int family, const sockaddr* address, socklen_t length, const Deadline& deadline)
{
    Socket s(::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (s.fd() < 0)
        return {Dial::Failed, Socket()};
    if (::connect(s.fd(), address, length) == 0)
        return {Dial::Connected, std::move(s)};
    // A local listener whose queue is full: a blocking connect waits for a place.
    if (errno == EAGAIN)
        return {Dial::Stuck, Socket()};
    if (errno != EINPROGRESS && errno != EINTR)
        return {Dial::Failed, Socket()};
    const int ready = waitFor(s.fd(), POLLOUT, deadline);
    if (ready == 0)
        return {Dial::Stuck, Socket()};
    int error = 0;
    socklen_t size = sizeof error;
    if (ready < 0 || ::getsockopt(s.fd(), SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0)
        return {Dial::Failed, Socket()};
    return {Dial::Connected, std::move(s)};
}

Dialled dialUnix(const AddressEntry& entry, const Deadline& deadline)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const auto path = entry.keys.find("path");
    const auto abstract = entry.keys.find("abstract");
    const bool isAbstract = path == entry.keys.end() && abstract != entry.keys.end();
    if (path == entry.keys.end() && !isAbstract) // runtime=, dir=, tmpdir= say where to listen, not where to connect
        return {Dial::Unknown, Socket()};
    const std::string* name = isAbstract ? &abstract->second : &path->second;
    const std::size_t offset = isAbstract ? 1 : 0; // an abstract name starts with a zero byte
    if (name->empty() || offset + name->size() >= sizeof address.sun_path)
        return {Dial::Failed, Socket()};
    std::copy(name->begin(), name->end(), address.sun_path + offset);
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + name->size() + (offset ? 0 : 1));
    return connectTo(AF_UNIX, reinterpret_cast<const sockaddr*>(&address), length, deadline);
}

Dialled dialTcp(const AddressEntry& entry, const Deadline& deadline)
{
    const auto host = entry.keys.find("host");
    const auto port = entry.keys.find("port");
    const auto family = entry.keys.find("family");
    if (port == entry.keys.end())
        return {Dial::Failed, Socket()};
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_family = family == entry.keys.end()   ? AF_UNSPEC
                      : family->second == "ipv4" ? AF_INET
                      : family->second == "ipv6" ? AF_INET6
                                                 : AF_UNSPEC;
    addrinfo* found = nullptr;
    // The name lookup may itself wait: start-up waits for this thread with a bound of its own.
    if (::getaddrinfo(host == entry.keys.end() ? "localhost" : host->second.c_str(), port->second.c_str(), &hints,
                      &found) != 0)
        return {Dial::Failed, Socket()};
    const std::unique_ptr<addrinfo, void (*)(addrinfo*)> owned(found, ::freeaddrinfo);
    for (const addrinfo* a = found; a; a = a->ai_next) {
        Dialled d = connectTo(a->ai_family, a->ai_addr, a->ai_addrlen, deadline);
        if (d.dial != Dial::Failed)
            return d;
    }
    return {Dial::Failed, Socket()};
}

Dialled dial(const AddressEntry& entry, const Deadline& deadline)
{
    if (entry.transport == "unix")
        return dialUnix(entry, deadline);
    if (entry.transport == "tcp")
        return dialTcp(entry, deadline);
    return {Dial::Unknown, Socket()};
}

// ---- messages ---------------------------------------------------------------------

// Builds a message as the wire carries it, little-endian.
class MessageWriter {
public:
    void align(std::size_t n)
    {
        while (bytes_.size() % n)
            bytes_ += '\0';
    }
    void byte(std::uint8_t b) { bytes_ += static_cast<char>(b); }
    void u32(std::uint32_t v)
    {
        align(4);
        for (int shift = 0; shift < 32; shift += 8)
            byte(static_cast<std::uint8_t>(v >> shift));
    }
    void string(std::string_view s)
    {
        u32(static_cast<std::uint32_t>(s.size()));
        bytes_ += s;
        bytes_ += '\0';
    }
    // A header field: its code and a variant holding a string-like value of `type`.
    void field(std::uint8_t code, char type, std::string_view value)
    {
        align(8);
        byte(code);
        byte(1);
        byte(static_cast<std::uint8_t>(type));
        byte(0);
        string(value);
    }
    void patchU32(std::size_t at, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes_[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
    }
    std::size_t size() const { return bytes_.size(); }
    std::string take() { return std::move(bytes_); }

private:
    std::string bytes_;
};

std::string methodCall(std::uint32_t serial, std::string_view destination, std::string_view path,
                       std::string_view interface, std::string_view member, bool startService)
{
    constexpr std::uint8_t kMethodCall = 1;
    constexpr std::uint8_t kNoAutoStart = 0x2;
    MessageWriter w;
    w.byte('l');
    w.byte(kMethodCall);
    w.byte(startService ? 0 : kNoAutoStart);
    w.byte(1); // the protocol's version
    w.u32(0);  // no body
    w.u32(serial);
    const std::size_t lengthAt = w.size();
    w.u32(0);
    const std::size_t fieldsFrom = w.size();
    w.field(1, 'o', path);
    w.field(2, 's', interface);
    w.field(3, 's', member);
    w.field(6, 's', destination);
    w.patchU32(lengthAt, static_cast<std::uint32_t>(w.size() - fieldsFrom));
    w.align(8);
    return w.take();
}

// Reads a message in either byte order, every read checked against its end.
class MessageReader {
public:
    MessageReader(std::string_view data, bool bigEndian, std::size_t pos)
        : data_(data), big_(bigEndian), pos_(pos)
    {
    }
    bool align(std::size_t n)
    {
        pos_ = (pos_ + n - 1) / n * n;
        return pos_ <= data_.size();
    }
    std::optional<std::uint8_t> byte()
    {
        if (pos_ >= data_.size())
            return std::nullopt;
        return static_cast<std::uint8_t>(data_[pos_++]);
    }
    std::optional<std::uint32_t> u32()
    {
        if (!align(4) || data_.size() - pos_ < 4)
            return std::nullopt;
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const auto b = static_cast<std::uint8_t>(data_[pos_ + static_cast<std::size_t>(big_ ? i : 3 - i)]);
            v = (v << 8) | b;
        }
        pos_ += 4;
        return v;
    }
    std::optional<std::string> text(std::size_t length)
    {
        if (data_.size() - pos_ < length + 1)
            return std::nullopt;
        std::string s(data_.substr(pos_, length));
        pos_ += length + 1;
        return s;
    }
    std::optional<std::string> string()
    {
        const auto length = u32();
        return length ? text(*length) : std::nullopt;
    }
    std::optional<std::string> signature()
    {
        const auto length = byte();
        return length ? text(*length) : std::nullopt;
    }
    std::size_t pos() const { return pos_; }

private:
    std::string_view data_;
    bool big_;
    std::size_t pos_;
};

// The message at the front of what the bus sent, as far as the probe reads it.
struct FrontMessage {
    enum class Is : unsigned char { Incomplete, Malformed, Whole } is = Is::Incomplete;
    std::size_t size = 0;
    bool reply = false; // a method return or an error
    bool error = false;
    std::optional<std::uint32_t> replySerial;
    std::string signature;
    std::optional<std::string> firstString; // the body's first value when the body is one string
};

FrontMessage frontMessage(std::string_view data)
{
    FrontMessage m;
    if (data.size() < 16)
        return m;
    if (data[0] != 'l' && data[0] != 'B') {
        m.is = FrontMessage::Is::Malformed;
        return m;
    }
    const bool big = data[0] == 'B';
    MessageReader fixed(data, big, 4);
    const std::uint32_t bodyLength = *fixed.u32();
    fixed.u32(); // the serial
    const std::uint32_t fieldsLength = *fixed.u32();
    if (fieldsLength > kLongestHeaderFields || bodyLength > kLongestBody) {
        m.is = FrontMessage::Is::Malformed;
        return m;
    }
    const std::size_t fieldsEnd = 16 + fieldsLength;
    const std::size_t bodyFrom = (fieldsEnd + 7) / 8 * 8;
    if (data.size() < bodyFrom + bodyLength)
        return m;
    m.is = FrontMessage::Is::Whole;
    m.size = bodyFrom + bodyLength;
    const auto type = static_cast<std::uint8_t>(data[1]);
    m.reply = type == 2 || type == 3;
    m.error = type == 3;

    MessageReader fields(data.substr(0, fieldsEnd), big, 16);
    while (fields.align(8) && fields.pos() < fieldsEnd) {
        const auto code = fields.byte();
        const auto type = fields.signature();
        if (!code || !type || type->size() != 1)
            break;
        if ((*type)[0] == 'u') {
            const auto v = fields.u32();
            if (!v)
                break;
            if (*code == 5)
                m.replySerial = v;
        } else if ((*type)[0] == 's' || (*type)[0] == 'o') {
            if (!fields.string())
                break;
        } else if ((*type)[0] == 'g') {
            const auto v = fields.signature();
            if (!v)
                break;
            if (*code == 8)
                m.signature = *v;
        } else {
            break; // nothing else belongs in a header; the reply serial may come before it
        }
    }
    if (m.signature == "s")
        m.firstString = MessageReader(data.substr(0, m.size), big, bodyFrom).string();
    return m;
}

// ---- the conversation ------------------------------------------------------------------

std::string authLine()
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string line("\0AUTH EXTERNAL ", 15);
    for (const char c : std::to_string(::getuid())) {
        line += kHex[static_cast<unsigned char>(c) >> 4];
        line += kHex[static_cast<unsigned char>(c) & 0xf];
    }
    return line + "\r\n";
}

BusAnswer ofStep(Step step) { return step == Step::TimedOut ? BusAnswer::Silent : BusAnswer::Refused; }

// The bus's answer where the registry was never reached.
SessionBusAnswer busOnly(BusAnswer bus) { return {bus, BusAnswer::NotTried, {}}; }

// The handshake and Hello on a connected bus, and GetAddress when asked.
SessionBusAnswer converse(const Socket& socket, const Deadline& helloDeadline, std::chrono::milliseconds bound,
                          bool askRegistry)
{
    const int fd = socket.fd();
    if (const Step step = sendAll(fd, authLine(), helloDeadline); step != Step::Done)
        return busOnly(ofStep(step));
    std::string buffer;
    std::size_t lineEnd;
    while ((lineEnd = buffer.find("\r\n")) == std::string::npos) {
        if (buffer.size() > kLongestLine)
            return busOnly(BusAnswer::Answered);
        if (const Step step = readMore(fd, buffer, helloDeadline); step != Step::Done)
            return busOnly(ofStep(step));
    }
    // REJECTED or ERROR is an answer too: the library goes on from there on its own.
    if (buffer.compare(0, 3, "OK ") != 0)
        return busOnly(BusAnswer::Answered);
    buffer.erase(0, lineEnd + 2);

    std::string words = "BEGIN\r\n" + methodCall(kHelloSerial, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                   "org.freedesktop.DBus", "Hello", true);
    // Not started for the probe: the toolkit asks only a registry that is already there.
    if (askRegistry)
        words += methodCall(kGetAddressSerial, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", false);
    if (const Step step = sendAll(fd, words, helloDeadline); step != Step::Done)
        return busOnly(ofStep(step));

    SessionBusAnswer answer{BusAnswer::Silent, askRegistry ? BusAnswer::Silent : BusAnswer::NotTried, {}};
    std::optional<Deadline> registryDeadline;
    for (;;) {
        const bool helloPending = answer.bus == BusAnswer::Silent;
        const bool registryPending = answer.registry == BusAnswer::Silent;
        if (!helloPending && !registryPending)
            return answer;
        const FrontMessage m = frontMessage(buffer);
        if (m.is == FrontMessage::Is::Malformed) {
            // It talks, if not D-Bus: the library hangs up on it at once.
            answer.bus = BusAnswer::Answered;
            if (registryPending)
                answer.registry = BusAnswer::Refused;
            return answer;
        }
        if (m.is == FrontMessage::Is::Whole) {
            buffer.erase(0, m.size);
            if (m.reply && m.replySerial == kHelloSerial) {
                answer.bus = BusAnswer::Answered;
                registryDeadline.emplace(bound);
            } else if (m.reply && m.replySerial == kGetAddressSerial) {
                const bool address = !m.error && m.firstString && !m.firstString->empty();
                answer.registry = address ? BusAnswer::Answered : BusAnswer::Refused;
                if (address)
                    answer.accessibilityAddress = *m.firstString;
            }
            continue;
        }
        const Step step = readMore(fd, buffer, helloPending ? helloDeadline : *registryDeadline);
        if (step == Step::Done)
            continue;
        if (helloPending)
            answer.bus = ofStep(step);
        if (registryPending)
            answer.registry = helloPending ? BusAnswer::NotTried : ofStep(step);
        return answer;
    }
}

SessionBusAnswer probe(const std::string& address, std::chrono::milliseconds bound, bool askRegistry)
{
    if (address.empty())
        return {};
    const Deadline deadline(bound);
    const auto entries = parseAddress(address);
    if (!entries)
        return busOnly(BusAnswer::Refused);
    for (const AddressEntry& entry : *entries) {
        const Dialled d = dial(entry, deadline);
        switch (d.dial) {
        case Dial::Connected:
            return converse(d.socket, deadline, bound, askRegistry);
        case Dial::Stuck:
            return busOnly(BusAnswer::Silent);
        case Dial::Unknown:
            return {};
        case Dial::Failed:
            break; // the library tries the next alternative
        }
    }
    return busOnly(BusAnswer::Refused);
}

// ---- start-up ------------------------------------------------------------------------

// Work run off the calling thread, waited for with a bound: a thread stuck
// where no deadline reaches (a host name's lookup) is left behind, detached.
template <typename Result>
class OffThread {
public:
    explicit OffThread(std::function<Result()> work)
    {
        auto promise = std::make_shared<std::promise<Result>>();
        result_ = promise->get_future();
        try {
            std::thread([promise, work] { promise->set_value(work()); }).detach();
        } catch (const std::system_error&) {
            // No thread to spare: the probe's own deadlines still bound it here.
            promise->set_value(work());
        }
    }
    // The result, or `ifStuck` when the work has not ended within `limit`.
    Result wait(std::chrono::milliseconds limit, Result ifStuck)
    {
        if (result_.wait_for(limit) != std::future_status::ready)
            return ifStuck;
        return result_.get();
    }

private:
    std::future<Result> result_;
};

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

void pointAtRefusal(const char* variable) { ::setenv(variable, kRefusingBusAddress, 1); }

} // namespace

BusAnswer probeBus(const std::string& address, std::chrono::milliseconds bound)
{
    return probe(address, bound, false).bus;
}

SessionBusAnswer probeSessionBus(const std::string& address, std::chrono::milliseconds bound, bool askRegistry)
{
    return probe(address, bound, askRegistry);
}

std::string sessionBusAddress()
{
    if (std::string address = environment("DBUS_SESSION_BUS_ADDRESS"); !address.empty())
        return address;
    // Where the D-Bus library looks next: the user's bus, a socket the user owns.
    const std::string runtime = environment("XDG_RUNTIME_DIR");
    if (runtime.empty())
        return {};
    const std::string path = runtime + "/bus";
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode) || st.st_uid != ::getuid())
        return {};
    return "unix:path=" + escapedAddressValue(path);
}

void settleDesktopBuses()
{
    // Beyond the probe's own deadlines only a stuck name lookup keeps a probe going.
    constexpr std::chrono::milliseconds kStraggler = kBusAnswerBound;
    const std::string session = sessionBusAddress();
    const std::string fromEnvironment = environment("AT_SPI_BUS_ADDRESS");
    const bool viaRegistry = fromEnvironment.empty();
    const QString within = QString::number(kBusAnswerBound.count());

    // Both at once when both addresses are known.
    OffThread<SessionBusAnswer> sessionProbe(
        [session, viaRegistry] { return probeSessionBus(session, kBusAnswerBound, viaRegistry); });
    std::optional<OffThread<BusAnswer>> accessibilityProbe;
    if (!viaRegistry)
        accessibilityProbe.emplace([fromEnvironment] { return probeBus(fromEnvironment, kBusAnswerBound); });

    const SessionBusAnswer s = sessionProbe.wait(kBusAnswerBound * (viaRegistry ? 2 : 1) + kStraggler,
                                                 {BusAnswer::Silent, BusAnswer::NotTried, {}});
    if (s.bus == BusAnswer::Silent) {
        pointAtRefusal("DBUS_SESSION_BUS_ADDRESS");
        qCWarning(busLog).noquote()
            << QStringLiteral("The session bus (%1) did not answer within %2 ms: for this run the card shows no "
                              "desktop notifications and keeps its menu bar in the window%3.")
                   // In one pass: an address may hold "%2" of its own.
                   .arg(QString::fromStdString(session), within,
                        viaRegistry ? QStringLiteral(", and no screen reader can reach it") : QString());
    }

    std::string accessibility = fromEnvironment;
    BusAnswer a = BusAnswer::NotTried;
    if (accessibilityProbe) {
        a = accessibilityProbe->wait(kBusAnswerBound + kStraggler, BusAnswer::Silent);
    } else if (s.registry == BusAnswer::Answered) {
        accessibility = s.accessibilityAddress;
        a = OffThread<BusAnswer>([accessibility] { return probeBus(accessibility, kBusAnswerBound); })
                .wait(kBusAnswerBound + kStraggler, BusAnswer::Silent);
    }
    if (s.registry == BusAnswer::Silent) {
        pointAtRefusal("AT_SPI_BUS_ADDRESS");
        qCWarning(busLog).noquote()
            << QStringLiteral("The desktop's accessibility service (org.a11y.Bus on the session bus) did not say "
                              "where the accessibility bus is within %1 ms: for this run no screen reader can "
                              "reach the card.")
                   .arg(within);
    } else if (a == BusAnswer::Silent) {
        pointAtRefusal("AT_SPI_BUS_ADDRESS");
        qCWarning(busLog).noquote()
            << QStringLiteral("The accessibility bus (%1) did not answer within %2 ms: for this run no screen "
                              "reader can reach the card.")
                   .arg(QString::fromStdString(accessibility), within);
    }
}

} // namespace bingo
