#include "ui/desktop/announcer.h"

#include <QAccessibleWidget>
#include <QLabel>

namespace bingo {

namespace {

// One line said: a notification named by its words.
class LineAccessible : public QAccessibleWidget {
public:
    explicit LineAccessible(QLabel* line) : QAccessibleWidget(line, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? static_cast<QLabel*>(widget())->text() : QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* lineFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("QLabel") && object && qobject_cast<Announcer*>(object->parent()))
        return new LineAccessible(static_cast<QLabel*>(object));
    return nullptr;
}

} // namespace

Announcer::Announcer(QWidget* parent) : QWidget(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(lineFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setObjectName(QStringLiteral("announcer"));
    setGeometry(0, 0, 0, 0);
    for (QLabel*& line : lines_) {
        line = new QLabel(this);
        line->setObjectName(QStringLiteral("announcement"));
        line->setTextFormat(Qt::PlainText);
        line->setGeometry(0, 0, 0, 0);
        line->hide();
    }
}

void Announcer::announce(const QString& text)
{
    last_ = (last_ + 1) % kKept;
    QLabel* line = lines_[last_];
    // Hidden and shown again, so that the same words twice are heard twice.
    line->hide();
    line->setText(text);
    line->show();
    // Where the platform has alerts, this is one; the desktop bus has none and
    // carries the showing above.
    QAccessibleEvent alert(line, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

} // namespace bingo
