#pragma once

#include <QWidget>

#include <array>

class QLabel;

namespace bingo {

// Says a line to the player's screen reader at once, wherever the focus is:
// a card one call away, a claim sent, the host's verdict. The window shows
// nothing of it (it has no size). Assistive tools see a notification that
// shows, named by the line, each time one is said: the desktop's
// accessibility bus carries that as the notification's "showing" state
// turning on, which screen readers speak. The last few lines stay, each in
// a notification of its own, so that a screen reader that reads a line a
// moment after it was said still finds its words.
class Announcer : public QWidget {
    Q_OBJECT

public:
    static constexpr std::size_t kKept = 4;

    explicit Announcer(QWidget* parent);

    // text: plain text.
    void announce(const QString& text);

private:
    std::array<QLabel*, kKept> lines_{};
    std::size_t last_ = 0;
};

} // namespace bingo
