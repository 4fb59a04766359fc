// The floor of the card window's start-up: one control of each kind the
// window needs (a menu bar and its menu, an editable game list, a text field,
// buttons, labels in the window's two faces resolved as the card resolves
// them), the window icon read as the card reads it, the desktop's buses tried
// with a bound before the toolkit reaches them, and the world link's socket
// connected before the window shows, as registration does: a plain Unix
// socket whose peer's user is checked, read from the event loop, as the
// program's link holds it. Nothing else: no cards, no model, no registration
// conversation.
//
//   bingo-bench-controlswindow   (connects to $BINGOQIV_WORLDSAPI)

#include <memory>

#include <sys/socket.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSocketNotifier>
#include <QVBoxLayout>
#include <QWidget>

#include "app/busprobe.h"
#include "app/programicon.h"
#include "floorwindow.h"
#include "ui/controls/fittedfont.h"
#include "ui/controls/windowfonts.h"

using namespace bingo;

// Each control stands where the card window places its namesake.
int main(int argc, char* argv[])
{
    // Any Qt window on the same desktop would need the same guard.
    settleDesktopBuses();
    QApplication app(argc, argv);
    // Every card window shows the program's icon.
    QApplication::setWindowIcon(programIcon());
    QWidget window;
    window.setWindowTitle(QStringLiteral("Controls window"));
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* menuBar = new QMenuBar(&window);
    menuBar->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"));
    layout->setMenuBar(menuBar);

    auto* client = new QWidget(&window);
    client->setFixedSize(form1layout::kClientWidth, form1layout::kOneRowHeight);
    layout->addWidget(client);
    // Each face resolved before the window shows, as the card's captions are
    // fitted to their controls: the card measures every caption in its face.
    auto* call = new QPushButton(QStringLiteral("BINGO"), client);
    call->setGeometry(bench::pixels(form1layout::panel("Command1")));
    fitCaptions(call, serifFont(12), {call->text()});
    auto* caption = new QLabel(QStringLiteral("Bingo Game:"), client);
    caption->setGeometry(bench::pixels(form1layout::panel("Label2")));
    fitCaptions(caption, sansFont(8.25), {caption->text()});
    auto* games = new QComboBox(client);
    games->setEditable(true);
    games->addItems({QStringLiteral("Regular Bingo"), QStringLiteral("Four Corners")});
    games->setGeometry(bench::pixels(form1layout::panel("bingogames")));
    auto* host = new QLineEdit(client);
    host->setGeometry(bench::pixels(form1layout::panel("hostnametextbox")));

    const int world = bench::connectToWorld(qEnvironmentVariable("BINGOQIV_WORLDSAPI"));
    std::unique_ptr<QSocketNotifier> reader;
    if (world >= 0) {
        reader = std::make_unique<QSocketNotifier>(world, QSocketNotifier::Read);
        QObject::connect(reader.get(), &QSocketNotifier::activated, [world, &reader] {
            char buffer[4096];
            if (::recv(world, buffer, sizeof buffer, 0) == 0)
                reader->setEnabled(false);
        });
    }
    window.show();
    return QApplication::exec();
}
