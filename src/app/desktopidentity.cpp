#include "app/desktopidentity.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QImageReader>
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
    // Read by the toolkit's own PNG reader: allowed to guess, the reader asks
    // every image plugin installed first, even for a named format.
    QIcon icon;
    for (const char* size : {"48", "128"}) {
        QImageReader reader(QStringLiteral(":/icons/bingoqivcard-%1.png").arg(QLatin1String(size)), "png");
        reader.setAutoDetectImageFormat(false);
        if (QImage image = reader.read(); !image.isNull())
            icon.addPixmap(QPixmap::fromImage(std::move(image)));
    }
    QApplication::setWindowIcon(icon);
}

} // namespace bingo
