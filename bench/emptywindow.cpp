// The floor of start-up: a Qt Widgets program that shows one empty window.
// With --text the window holds one line of text, which costs what any window
// with text costs before it can show: setting up the fonts.

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "floorwindow.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Empty window"));
    window.resize(bingo::bench::cardWindowSize());
    if (QApplication::arguments().contains(QStringLiteral("--text")))
        new QLabel(QStringLiteral("Bingo Game:"), &window);
    window.show();
    return QApplication::exec();
}
