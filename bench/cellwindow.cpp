// The floor of a call reaching the screen: a Qt Widgets window with one cell,
// which watches the chat over a plain Unix socket, read from the event loop
// as the card program's link reads it, and repaints that cell in the other
// colour for every line that arrives, decoding nothing. The cell stands where
// card 1's first cell stands in the card window's client area, at the top
// left of the screen.
//
//   bingo-bench-cellwindow   (connects to $BINGOQIV_WORLDSAPI)

#include <cstring>

#include <sys/socket.h>

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QSocketNotifier>
#include <QWidget>

#include "floorwindow.h"
#include "ui/card/cardwidget.h"

namespace {

using namespace bingo;

// Card 1's first cell, where the card window shows it.
const QRect kCell(px(form1layout::kCards[1].left), px(form1layout::kCards[1].top), CardWidget::kCellSize,
                  CardWidget::kCellSize);

class CellWindow : public QWidget {
public:
    // Repaints the cell only.
    void flip()
    {
        marked_ = !marked_;
        update(kCell);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), QColor(0x40, 0x00, 0x40));
        painter.fillRect(kCell, marked_ ? QColor(Qt::red) : QColor(Qt::white));
        painter.setPen(Qt::black);
        painter.drawRect(kCell.adjusted(0, 0, -1, -1));
    }

private:
    bool marked_ = false;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    CellWindow window;
    window.setWindowTitle(QStringLiteral("Cell window"));
    window.setFixedSize(bench::cardWindowSize());
    window.move(0, 0);

    const int world = bench::connectToWorld(qEnvironmentVariable("BINGOQIV_WORLDSAPI"));
    if (world < 0)
        return 1;
    const char watch[] = "{\"link\":\"Bingo Qiv\",\"op\":\"watch\"}\n";
    if (::send(world, watch, sizeof watch - 1, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof watch - 1))
        return 1;
    bool replied = false; // the watch reply is the chat so far, not a line said
    QSocketNotifier reader(world, QSocketNotifier::Read);
    QObject::connect(&reader, &QSocketNotifier::activated, [&] {
        char buffer[65536];
        for (ssize_t n; (n = ::recv(world, buffer, sizeof buffer, 0)) != 0;) {
            if (n < 0)
                return;
            for (const char* at = buffer; (at = static_cast<const char*>(
                                               std::memchr(at, '\n', static_cast<std::size_t>(buffer + n - at))));
                 ++at) {
                if (replied)
                    window.flip();
                replied = true;
            }
        }
        QApplication::quit(); // the world side went away
    });
    window.show();
    return QApplication::exec();
}
