// The floor of the card window's start-up: one control of each kind the
// window needs (a menu bar and its menu, an editable game list, a text field,
// buttons, labels in the window's two faces), and the world link's socket
// connected before the window shows, as registration does. Nothing else: no
// cards, no model, no registration conversation.
//
//   bingo-bench-controlswindow   (connects to $BINGOQIV_WORLDSAPI)

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocalSocket>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Controls window"));
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* menuBar = new QMenuBar(&window);
    menuBar->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"));
    layout->setMenuBar(menuBar);

    auto* client = new QWidget(&window);
    client->setFixedSize(346, 139);
    layout->addWidget(client);
    QFont serif(QStringLiteral("Times New Roman"));
    serif.setStyleHint(QFont::Serif);
    auto* call = new QPushButton(QStringLiteral("BINGO"), client);
    call->setFont(serif);
    call->setGeometry(0, 0, 60, 20);
    auto* caption = new QLabel(QStringLiteral("Bingo Game:"), client);
    caption->setGeometry(224, 0, 81, 17);
    auto* games = new QComboBox(client);
    games->setEditable(true);
    games->addItems({QStringLiteral("Regular Bingo"), QStringLiteral("Four Corners")});
    games->setGeometry(224, 16, 121, 21);
    auto* host = new QLineEdit(client);
    host->setGeometry(248, 120, 97, 18);

    QLocalSocket socket;
    socket.connectToServer(qEnvironmentVariable("BINGOQIV_WORLDSAPI"));
    socket.waitForConnected(2000);
    window.show();
    return QApplication::exec();
}
