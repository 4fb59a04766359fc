#pragma once

#include <QIcon>

namespace bingo {

// The program's window icon, from the pictures the package installs, built
// in as the resources ":/icons/bingoqivcard-48.png" and "-128.png" of the
// executable that shows it.
QIcon programIcon();

} // namespace bingo
