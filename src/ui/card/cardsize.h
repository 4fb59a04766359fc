#pragma once

#include <QString>

#include <array>
#include <optional>

#include "storage/preferencelines.h"

namespace bingo {

// The sizes the card window comes in, in percent of the size it was laid out at.
inline constexpr std::array<int, 3> kCardSizes{100, 150, 200};

// The card size whose text is nearest a desktop font of `points`: 100 below
// 13 pt, 150 from 13 pt, 200 from 18 pt; a size not known (0 or less) gives 100.
int cardSizeForFont(double points);

// The card window's own preferences, in a file of their own beside the
// program's one-line settings file, which they leave alone: the card's size.
// The file is an INI file as QSettings reads and writes them ("[card]",
// "size=150"). It is read once, when made, and only when it is a regular file
// of at most 4 KiB, so that it can be read before the toolkit starts without
// ever waiting on it; each change replaces it whole.
class CardPreferences {
public:
    // The usual file: BingoQivCard-card.conf in the user's configuration folder.
    static QString defaultPath();

    explicit CardPreferences(const QString& path);

    // One of kCardSizes; nothing until one is kept (a value of another kind counts as none).
    std::optional<int> size() const;
    // Keeps `percent`, one of kCardSizes; any other is not kept.
    void setSize(int percent);

    const QString& path() const { return path_; }
    // The last change could not be written: it holds until the program ends.
    bool writeFailed() const { return writeFailed_; }

private:
    QString path_;
    PreferenceValues values_;
    bool writeFailed_ = false;
};

} // namespace bingo
