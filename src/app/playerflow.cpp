#include "app/playerflow.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

namespace bingo {

PlayerFlow::PlayerFlow(WorldQueries& world) : world_(world) {}

PlayerFlow::~PlayerFlow()
{
    if (waiting_ > 0) {
        qApp->removeEventFilter(this);
        QApplication::restoreOverrideCursor();
    }
}

void PlayerFlow::began()
{
    if (waiting_++ > 0)
        return;
    qApp->installEventFilter(this);
    QApplication::setOverrideCursor(Qt::BusyCursor);
}

void PlayerFlow::ended()
{
    if (--waiting_ > 0)
        return;
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
}

std::function<void(std::string)> PlayerFlow::waitingFor(std::function<void(std::string)> done)
{
    began();
    return [this, done = std::move(done)](std::string answer) {
        // Nothing runs between these two steps, so no command slips in; a
        // next question of the flow makes it busy again, and a box it shows
        // is modal by itself. The step still counts as the flow's: a box runs
        // the event loop, where the card's own work must not start.
        ended();
        ++stepping_;
        done(std::move(answer));
        --stepping_;
        if (!busy() && idle_)
            QTimer::singleShot(0, this, [this] {
                if (!busy() && idle_)
                    idle_();
            });
    };
}

void PlayerFlow::GetWAText(std::function<void(std::string)> done) { world_.GetWAText(waitingFor(std::move(done))); }

void PlayerFlow::WhoSaidIt(const std::string& text, std::function<void(std::string)> done)
{
    world_.WhoSaidIt(text, waitingFor(std::move(done)));
}

bool PlayerFlow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Close:
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace bingo
