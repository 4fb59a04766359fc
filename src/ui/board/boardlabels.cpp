#include "ui/board/boardlabels.h"

#include <QLabel>

namespace bingo {

namespace {

// The text on the colours labels stand out on: each colour the board sets
// comes with its partner, so that the line reads the same in a light theme and a dark one.
const QColor kOnLightBack(0x1A, 0x1A, 0x1A);

} // namespace

QLabel* boardLabel(QWidget* parent, const char* name, bool bold)
{
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setObjectName(QString::fromLatin1(name));
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

QLabel* boardHeading(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

void setBack(QLabel* l, const QColor& colour, bool on)
{
    l->setAutoFillBackground(on);
    QPalette p;
    if (on) {
        p = l->palette();
        p.setColor(QPalette::Window, colour);
        p.setColor(QPalette::WindowText, kOnLightBack);
    }
    l->setPalette(p);
    QFont f = l->font();
    f.setBold(on);
    l->setFont(f);
}

QString fromCard(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

} // namespace bingo
