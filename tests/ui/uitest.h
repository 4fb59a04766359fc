#pragma once

// Helpers for the widget tests: waiting on the event loop with a bound, and
// answering a modal dialog from inside its own event loop.

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace bingo::test {

// Runs the event loop until `done` holds or five seconds pass.
inline bool waitFor(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// Once a modal dialog is up, hands it to `act` (which must close it). A dialog
// still open after twenty seconds is rejected, so a broken test fails instead of hanging.
inline void whenModal(std::function<void(QWidget*)> act)
{
    auto* poll = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    QObject::connect(poll, &QTimer::timeout, [poll, clock, act = std::move(act)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal && clock->elapsed() < 20000)
            return;
        poll->stop();
        poll->deleteLater();
        const bool late = !modal;
        delete clock;
        if (late)
            return;
        QPointer<QWidget> dialog(modal);
        act(modal);
        QTimer::singleShot(20000, [dialog] {
            if (auto* d = qobject_cast<QDialog*>(dialog.data()); d && d->isVisible())
                d->reject();
        });
    });
    poll->start(10);
}

} // namespace bingo::test
