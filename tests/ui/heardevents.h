#pragma once

// What assistive tools are told while a HeardEvents lives: every event the
// program's widgets give them, recorded where the desktop's accessibility
// bridge would take it, with what a screen reader keys on (the object's role
// and name, its action names, the state that changed).
//
// Qt hands events on only while a bridge to assistive tools is live, which
// Qt's offscreen platform never has: the tests that record them are named
// "...Heard" and run on X11 with an accessibility bus of their own
// (tests/e2e/heard.sh, e2e.heard_in_the_program), not with the offscreen tests.

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <string>
#include <vector>

namespace bingo::test {

class HeardEvents {
public:
    struct Event {
        QAccessible::Event type;
        QAccessible::Role role;
        QString name;
        QStringList actions;
        QAccessible::State changed; // of a state change
    };

    // Waits up to five seconds for the bridge to come up.
    HeardEvents()
    {
        QElapsedTimer waited;
        waited.start();
        while (!QAccessible::isActive() && waited.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        current() = this;
        previous_ = QAccessible::installUpdateHandler(&record);
    }
    ~HeardEvents()
    {
        QAccessible::installUpdateHandler(previous_);
        current() = nullptr;
    }

    // Whether events reach the recorder at all: false on a platform with no
    // bridge to assistive tools, where nothing is heard.
    static bool live() { return QAccessible::isActive(); }
    HeardEvents(const HeardEvents&) = delete;
    HeardEvents& operator=(const HeardEvents&) = delete;

    const std::vector<Event>& events() const { return events_; }
    void clear() { events_.clear(); }

    // The words of each notification that showed, in order: what the
    // announcer says, as a screen reader speaks it.
    std::vector<std::string> announcements() const
    {
        std::vector<std::string> said;
        for (const Event& e : events_)
            if (e.type == QAccessible::ObjectShow && e.role == QAccessible::Notification)
                said.push_back(e.name.toStdString());
        return said;
    }

private:
    static HeardEvents*& current()
    {
        static HeardEvents* heard = nullptr;
        return heard;
    }
    static void record(QAccessibleEvent* event)
    {
        HeardEvents* heard = current();
        QAccessibleInterface* i = event->accessibleInterface();
        if (!heard || !i)
            return;
        Event e{event->type(), i->role(), i->text(QAccessible::Name), {}, {}};
        if (QAccessibleActionInterface* actions = i->actionInterface())
            e.actions = actions->actionNames();
        if (event->type() == QAccessible::StateChanged)
            e.changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
        heard->events_.push_back(e);
    }

    std::vector<Event> events_;
    QAccessible::UpdateHandler previous_ = nullptr;
};

} // namespace bingo::test
