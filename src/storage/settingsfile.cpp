/*
 * Keeps the setup period in the settings file in the user's configuration folder, and turns typed
 * or stored text into a period. The file holds one delimited line. It is read back through
 * readSecondItem and written whole through replaceTextFile, keeping the text exactly as typed.
 * storedPeriod and acceptedPeriod parse that text the same way and differ only in whether the
 * range is checked after or before rounding.
 */
#include "storage/settingsfile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <charconv>
#include <cmath>

#include "storage/delimitedline.h"
#include "storage/textfile.h"

namespace bingo {
namespace {

// A real number in the C locale's form, blanks around it allowed; never
// infinite or NaN.
std::optional<double> realNumber(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return std::nullopt;
    const auto last = text.find_last_not_of(" \t");
    text = text.substr(first, last - first + 1);
    // from_chars takes a minus but no plus; a plus stands only before a digit or point.
    if (text.front() == '+') {
        text.remove_prefix(1);
        // "+" alone, "++5" and "+-5" are rejected here, while "+5" goes on as "5".
        if (text.empty() || text.front() == '+' || text.front() == '-')
            return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "inf" and "nan" can pass from_chars but fail isfinite; "12x" fails because end stops short
    // of the text.
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool inPeriodRange(double value) { return value >= kMinSetupPeriod && value <= kMaxSetupPeriod; }

// Halves go to the even neighbour (the default rounding mode).
int roundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

} // namespace

QString settingsFilePath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (folder.isEmpty())
        return {};
    // An empty folder gives an empty path, and the read and write callers then fail on it.
    return folder + QLatin1Char('/') + QLatin1String(kSettingsFileName);
}

std::optional<std::string> readStoredPeriodText()
{
    const auto bytes = readSmallTextFile(settingsFilePath());
    if (!bytes)
        return std::nullopt;
    return readSecondItem(*bytes);
}

bool writeStoredPeriodText(const std::string& text)
{
    const QString path = settingsFilePath();
    // The folder is made first so the replace has somewhere to write.
    if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    return replaceTextFile(path, writeDelimitedLine(text));
}

std::optional<int> storedPeriod(std::string_view text)
{
    const auto value = realNumber(text);
    // The range is checked after rounding. Example: "99.5" rounds half to even to 100 and is kept,
    // and "2500.5" rounds to 2500; acceptedPeriod rejects both.
    if (!value || !inPeriodRange(std::nearbyint(*value)))
        return std::nullopt;
    return roundHalfEven(*value);
}

std::optional<int> acceptedPeriod(std::string_view typed)
{
    const auto value = realNumber(typed);
    // The range is checked before rounding: "99.6" fails here even though it rounds to 100.
    if (!value || !inPeriodRange(*value))
        return std::nullopt;
    return roundHalfEven(*value);
}

bool settingsFileExists()
{
    const QString path = settingsFilePath();
    return !path.isEmpty() && QFileInfo::exists(path);
}

} // namespace bingo
