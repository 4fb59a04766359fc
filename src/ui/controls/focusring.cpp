/*
 * Draws a frame around the focused control of one window. The application's focusChanged signal
 * picks the control, and an event filter keeps the frame fitted as that control moves, resizes,
 * shows or hides.
 */
#include "ui/controls/focusring.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

namespace bingo {

FocusRing::FocusRing(QWidget* window) : QWidget(window), window_(window)
{
    setObjectName(QStringLiteral("focusRing"));
    // Clicks pass through to the controls under the frame.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { follow(now); });
}

void FocusRing::follow(QWidget* now)
{
    // The filter comes off the previous control first, so only one control is followed at a time.
    if (around_)
        around_->removeEventFilter(this);
    around_ = nullptr;
    // The window itself, controls outside it, controls without a parent, and those marked
    // kDrawsOwnFocus get no ring.
    const bool framed = now && now != window_ && window_->isAncestorOf(now) && now->parentWidget() &&
                        !now->property(kDrawsOwnFocus).toBool();
    if (!framed) {
        hide();
        return;
    }
    around_ = now;
    now->installEventFilter(this);
    // Sharing the control's parent puts both geometries in the same coordinates.
    if (parentWidget() != now->parentWidget())
        setParent(now->parentWidget());
    fit();
}

void FocusRing::fit()
{
    if (!around_ || !around_->isVisible()) {
        hide();
        return;
    }
    // A 100x20 control at (10,10) gives a 106x26 ring at (7,7).
    setGeometry(around_->geometry().adjusted(-kMargin, -kMargin, kMargin, kMargin));
    raise();
    show();
    update();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == around_) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            fit();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FocusRing::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& p = window_->palette();
    painter.setPen(QPen(p.color(QPalette::Highlight), 2));
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
    painter.setPen(QPen(p.color(QPalette::HighlightedText), 1));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace bingo
