#include "app/desktopidentity.h"

#include <QApplication>

#include "app/commandline.h"
#include "app/programicon.h"

namespace bingo {

void setUpDesktopIdentity()
{
    // The dialogs' titles fall back on this name. A display name of its own
    // would be added to every window title, which the card uses as its status line.
    QApplication::setApplicationName(QStringLiteral("Bingo Qiv"));
    QApplication::setApplicationVersion(QStringLiteral(BINGO_VERSION));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopFileName));
    // The icons the package installs, built in so that an uninstalled build shows them too.
    QApplication::setWindowIcon(programIcon());
}

} // namespace bingo
