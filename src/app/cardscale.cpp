#include "app/cardscale.h"

#include "ui/card/cardsize.h"

namespace bingo {

QByteArray scaleFactorFor(int percent, const QByteArray& alreadySet)
{
    bool isNumber = false;
    const double set = alreadySet.toDouble(&isNumber);
    // The toolkit passes over a factor that is not a positive number; so does this.
    const double desktop = isNumber && set > 0 ? set : 1.0;
    if (percent == 100)
        return {};
    return QByteArray::number(desktop * percent / 100.0, 'g', 6);
}

void scaleToCardSize()
{
    const CardPreferences preferences(CardPreferences::defaultPath());
    if (const auto size = preferences.size())
        if (const QByteArray factor = scaleFactorFor(*size, qgetenv("QT_SCALE_FACTOR")); !factor.isEmpty())
            qputenv("QT_SCALE_FACTOR", factor);
}

} // namespace bingo
