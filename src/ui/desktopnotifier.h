#pragma once

#include <optional>

#include <QDBusConnection>
#include <QString>

namespace bingo {

// Desktop notifications as freedesktop.org describes them: a Notify call to
// org.freedesktop.Notifications on the session bus. The call is sent and not
// waited for; without a bus, or with nobody serving notifications on it,
// nothing is shown and nothing is said.
class DesktopNotifier {
public:
    static constexpr const char* kService = "org.freedesktop.Notifications";
    static constexpr const char* kPath = "/org/freedesktop/Notifications";
    static constexpr int kShownMs = 8000;

    // On the session bus, reached at the first notification and not before.
    DesktopNotifier() = default;
    // On the given connection.
    explicit DesktopNotifier(QDBusConnection connection);

    // Sends a notification from the program; false when there is no bus to send it on.
    bool notify(const QString& summary, const QString& body);

private:
    std::optional<QDBusConnection> connection_;
};

} // namespace bingo
