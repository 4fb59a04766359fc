/*
 * Sends desktop notifications over D-Bus, and first learns whether the server reads markup. notify
 * gets the connection on its first call. Once markup_ is known it sends at once; until then it
 * queues the notification and starts a single GetCapabilities call. The answer sets markup_ and
 * flushes the queue through send, which escapes the texts when the server reads markup. replies_
 * is the watcher's parent and the slot's context, so an answer that comes after the notifier is
 * gone reaches no lambda.
 */
#include "ui/desktop/desktopnotifier.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

namespace bingo {

namespace {

// How long the capabilities question may go unanswered before its reply counts as an error, in
// milliseconds.
constexpr int kCapabilitiesWaitMs = 2000;

// The service and the interface share one name, so kService is passed for both.
QDBusMessage callOf(const char* method)
{
    return QDBusMessage::createMethodCall(QString::fromLatin1(DesktopNotifier::kService),
                                          QString::fromLatin1(DesktopNotifier::kPath),
                                          QString::fromLatin1(DesktopNotifier::kService), QString::fromLatin1(method));
}

} // namespace

DesktopNotifier::DesktopNotifier() : replies_(std::make_unique<QObject>()) {}

DesktopNotifier::DesktopNotifier(QDBusConnection connection)
    : connection_(std::move(connection)), replies_(std::make_unique<QObject>())
{
}

DesktopNotifier::~DesktopNotifier() = default;

QString DesktopNotifier::escapedForMarkup(const QString& text)
{
    QString out;
    // Reserved for the usual case of nothing to escape; each escape grows the string, so "a<b"
    // becomes "a&lt;b", six characters.
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('&'))
            out += QStringLiteral("&amp;");
        else if (c == QLatin1Char('<'))
            out += QStringLiteral("&lt;");
        else if (c == QLatin1Char('>'))
            out += QStringLiteral("&gt;");
        else
            out += c;
    }
    return out;
}

bool DesktopNotifier::notify(const QString& summary, const QString& body, Urgency urgency)
{
    // The default constructor leaves connection_ empty, so the session bus is first reached here.
    if (!connection_)
        connection_ = QDBusConnection::sessionBus();
    // With no bus, nothing is queued and nothing is asked.
    if (!connection_->isConnected())
        return false;
    if (markup_) {
        send({summary, body, urgency});
        return true;
    }
    waiting_.push_back({summary, body, urgency});
    askCapabilities();
    return true;
}

void DesktopNotifier::askCapabilities()
{
    // Only one question is out at a time; notifications that arrive meanwhile join waiting_, and
    // its answer flushes them.
    if (asking_)
        return;
    asking_ = true;
    QDBusMessage call = callOf("GetCapabilities");
    call.setAutoStartService(true);
    auto* watcher = new QDBusPendingCallWatcher(connection_->asyncCall(call, kCapabilitiesWaitMs), replies_.get());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, replies_.get(), [this, watcher] {
        watcher->deleteLater();
        asking_ = false;
        const QDBusPendingReply<QStringList> reply = *watcher;
        // Without an answer the texts go out as they are, and the next notification asks again.
        const bool markup = !reply.isError() && reply.value().contains(QStringLiteral("body-markup"));
        if (!reply.isError())
            markup_ = markup;
        // A moved-from vector is only left valid, not surely empty, so waiting_ is cleared
        // explicitly.
        const std::vector<Notification> waiting = std::move(waiting_);
        waiting_.clear();
        for (const Notification& n : waiting)
            send(n);
    });
}

void DesktopNotifier::send(const Notification& n)
{
    // An unknown answer counts as no markup, as after a failed capabilities question.
    const bool markup = markup_.value_or(false);
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QString::fromLatin1(kDesktopEntry));
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(static_cast<uchar>(n.urgency))); // a byte on the bus
    QDBusMessage call = callOf("Notify");
    call << QStringLiteral("Bingo Qiv Card") // app_name
         << 0u                               // replaces_id: a new one
         << QString::fromLatin1(kIconName)   // app_icon
         << (markup ? escapedForMarkup(n.summary) : n.summary) << (markup ? escapedForMarkup(n.body) : n.body)
         << QStringList() // actions
         << hints << kShownMs;
    // The answer, or the bus's word that nobody serves the name, is not waited for.
    call.setAutoStartService(true);
    connection_->send(call);
}

} // namespace bingo
