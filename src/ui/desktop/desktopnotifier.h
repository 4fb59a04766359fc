#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace bingo {

// Desktop notifications as freedesktop.org describes them: a Notify call to
// org.freedesktop.Notifications on the session bus. The call is sent and not
// waited for; without a bus, or with nobody serving notifications on it,
// nothing is shown and nothing is said.
//
// Texts are plain. A server that reads markup in them (it lists "body-markup"
// among its capabilities) gets them with &, < and > escaped, so that a name
// from the world never draws as bold or as a link; the first notification
// asks the server, and it and any sent meanwhile go out once it has answered.
class DesktopNotifier {
public:
    static constexpr const char* kService = "org.freedesktop.Notifications";
    static constexpr const char* kPath = "/org/freedesktop/Notifications";
    static constexpr const char* kDesktopEntry = "bingoqivcard"; // the desktop file's name, which the shell ties it to
    static constexpr const char* kIconName = "bingoqivcard";     // the icon the package installs
    static constexpr int kShownMs = 8000;

    // The notification's urgency, numbered as the desktop notification protocol numbers it (0 low, 1 normal).
    enum class Urgency : unsigned char { Low = 0, Normal = 1, Critical = 2 };

    // On the session bus, reached at the first notification and not before.
    DesktopNotifier();
    // On the given connection.
    explicit DesktopNotifier(QDBusConnection connection);
    ~DesktopNotifier();

    // Sends a notification from the program; false when there is no bus to send it on.
    bool notify(const QString& summary, const QString& body, Urgency urgency);

    // The text with &, < and > written as entities, as a server that reads markup needs.
    static QString escapedForMarkup(const QString& text);

private:
    struct Notification {
        QString summary;
        QString body;
        Urgency urgency;
    };

    void askCapabilities();
    void send(const Notification& n);

    std::optional<QDBusConnection> connection_;
    std::unique_ptr<QObject> replies_;  // owns the pending question; gone with the notifier
    std::optional<bool> markup_;        // whether the server reads markup, once it has said
    bool asking_ = false;
    std::vector<Notification> waiting_; // sent once the server has answered
};

} // namespace bingo
