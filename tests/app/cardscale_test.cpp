// The toolkit's scale for the card's size, as main() sets it before the application is made.

#include <gtest/gtest.h>

#include "app/cardscale.h"

namespace bingo::test {
namespace {

TEST(CardScale, TheFactorForEachSizeTimesTheDesktopsOwn)
{
    const struct {
        const char* name;
        int percent;
        const char* alreadySet; // nullptr: not set
        const char* factor;     // "": left as it is
    } rows[] = {
        {"the size it was laid out at", 100, nullptr, ""},
        {"the size it was laid out at, on a scaled desktop", 100, "1.25", ""},
        {"half as large again", 150, nullptr, "1.5"},
        {"twice as large", 200, nullptr, "2"},
        {"twice as large on a desktop scaled by 1.25", 200, "1.25", "2.5"},
        {"half as large again on a desktop scaled by 2", 150, "2", "3"},
        {"a desktop factor that is no number", 150, "big", "1.5"},
        {"a desktop factor of nought", 200, "0", "2"},
        {"a negative desktop factor", 200, "-2", "2"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(scaleFactorFor(row.percent, row.alreadySet ? QByteArray(row.alreadySet) : QByteArray()),
                  QByteArray(row.factor))
            << row.name;
}

} // namespace
} // namespace bingo::test
