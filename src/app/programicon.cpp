#include "app/programicon.h"

#include <QImage>
#include <QImageReader>
#include <QPixmap>

namespace bingo {

QIcon programIcon()
{
    // Read by the toolkit's own PNG reader: allowed to guess, the reader asks
    // every image plugin installed first, even for a named format.
    QIcon icon;
    for (const char* size : {"48", "128"}) {
        QImageReader reader(QStringLiteral(":/icons/bingoqivcard-%1.png").arg(QLatin1String(size)), "png");
        reader.setAutoDetectImageFormat(false);
        if (QImage image = reader.read(); !image.isNull())
            icon.addPixmap(QPixmap::fromImage(std::move(image)));
    }
    return icon;
}

} // namespace bingo
