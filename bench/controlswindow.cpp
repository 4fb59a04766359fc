// The floor of the card window's start-up: one control of each kind the
// window needs (a menu bar and its menu, an editable game list, a text field,
// buttons, labels in the window's two faces), and the world link's socket
// connected before the window shows, as registration does: a plain Unix
// socket whose peer's user is checked, read from the event loop, as the
// program's link holds it. Nothing else: no cards, no model, no registration
// conversation.
//
//   bingo-bench-controlswindow   (connects to $BINGOQIV_WORLDSAPI)

#include <cstring>
#include <memory>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QFile>
#include <QPushButton>
#include <QSocketNotifier>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Connects without waiting; -1 when nothing of this user's accepts at `path`.
int connectToWorld(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (name.isEmpty() || static_cast<std::size_t>(name.size()) >= sizeof address.sun_path)
        return -1;
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    ucred peer{};
    socklen_t length = sizeof peer;
    if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
        || ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || peer.uid != ::geteuid()) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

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

    const int world = connectToWorld(qEnvironmentVariable("BINGOQIV_WORLDSAPI"));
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
