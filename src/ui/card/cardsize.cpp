#include "ui/card/cardsize.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <string>

#include "storage/textfile.h"

namespace bingo {

namespace {

constexpr const char* kSize = "card/size";

// The smallest desktop font, in points, that each size is for; the largest first.
struct SizeFrom {
    double points;
    int percent;
};
constexpr std::array<SizeFrom, 2> kSizeFrom{{{18, 200}, {13, 150}}};

} // namespace

int cardSizeForFont(double points)
{
    for (const SizeFrom& s : kSizeFrom)
        if (points >= s.points)
            return s.percent;
    return kCardSizes.front();
}

QString CardPreferences::defaultPath()
{
    // Works before the application exists: the folder comes from XDG_CONFIG_HOME or the home folder.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/BingoQivCard-card.conf");
}

CardPreferences::CardPreferences(const QString& path) : path_(path)
{
    if (const auto bytes = readSmallTextFile(path_))
        values_ = readPreferenceLines(*bytes);
}

std::optional<int> CardPreferences::size() const
{
    const auto found = values_.find(kSize);
    if (found == values_.end())
        return std::nullopt;
    for (int percent : kCardSizes)
        if (found->second == std::to_string(percent))
            return percent;
    return std::nullopt;
}

void CardPreferences::setSize(int percent)
{
    if (std::find(kCardSizes.begin(), kCardSizes.end(), percent) == kCardSizes.end())
        return;
    auto& kept = values_[kSize];
    const std::string value = std::to_string(percent);
    if (kept == value && !writeFailed_)
        return;
    kept = value;
    // Never written over something that is not a file of ours to replace: a folder, a fifo, a device.
    const QFileInfo info(path_);
    const bool replaceable = !path_.isEmpty() && (!info.exists() || info.isFile()) &&
                             QDir().mkpath(info.absolutePath());
    writeFailed_ = !replaceable || !replaceTextFile(path_, writePreferenceLines(values_));
}

} // namespace bingo
