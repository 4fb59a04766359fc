#pragma once

#include <QFont>
#include <QStringList>

namespace bingo {

// The faces the windows were drawn with first, then look-alikes of the same
// widths (Liberation, from fonts-liberation2), then whatever the system
// offers for the kind of face. Sizes in points.
QFont serifFont(double points);
QFont sansFont(double points);

} // namespace bingo
