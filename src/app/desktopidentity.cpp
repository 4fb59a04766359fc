#include "app/desktopidentity.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "app/commandline.h"

namespace bingo {

void setUpDesktopIdentity()
{
    // The dialogs' titles fall back on this name. A display name of its own
    // would be added to every window title, which the card uses as its status line.
    QApplication::setApplicationName(QStringLiteral("Bingo Qiv"));
    QApplication::setApplicationVersion(QStringLiteral(BINGO_VERSION));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopFileName));
    // The icons the package installs, built in so that an uninstalled build shows them too.
    // Read as the PNG they are: asked for a file of unknown kind, the toolkit
    // would load every image plugin at start-up to find its reader.
    QIcon icon;
    for (const char* size : {"48", "128"}) {
        QImage image;
        if (image.load(QStringLiteral(":/icons/bingoqivcard-%1.png").arg(QLatin1String(size)), "PNG"))
            icon.addPixmap(QPixmap::fromImage(std::move(image)));
    }
    QApplication::setWindowIcon(icon);
}

} // namespace bingo
