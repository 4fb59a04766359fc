#pragma once

// Helpers for the widget tests: waiting on the event loop with a bound,
// answering a modal dialog from inside its own event loop, and colours.

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>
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

// WCAG's contrast ratio of two colours, 1 to 21.
inline double contrast(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A dark theme as a desktop sets it.
inline QPalette darkPalette()
{
    QPalette p(QColor(0x35, 0x35, 0x35), QColor(0x2A, 0x2A, 0x2A));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText})
        p.setColor(role, QColor(0xEE, 0xEE, 0xEE));
    p.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
    return p;
}

} // namespace bingo::test
