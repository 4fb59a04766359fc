/*
 * Builds the serif and sans-serif fonts the windows use: each one asks for its families in order
 * and sets a style hint, so the system can still choose a face of that kind when none of them is
 * installed.
 */
#include "ui/controls/windowfonts.h"

namespace bingo {

QFont serifFont(double points)
{
    QFont font;
    font.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                      QStringLiteral("Nimbus Roman"), QStringLiteral("Times")});
    font.setStyleHint(QFont::Serif);
    // The size is a double, so a size such as 8.25 points keeps its fraction.
    font.setPointSizeF(points);
    return font;
}

QFont sansFont(double points)
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Nimbus Sans"), QStringLiteral("Helvetica")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    return font;
}

} // namespace bingo
