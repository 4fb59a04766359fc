#include "ui/card/gameselector.h"

#include <algorithm>

#include <QLineEdit>

namespace bingo {

namespace {

// Signs rank below digits and letters; case is ignored.
std::pair<int, char16_t> rankOf(QChar c)
{
    return {c.isLetterOrNumber() ? 1 : 0, c.toCaseFolded().unicode()};
}

} // namespace

GameSelector::GameSelector(bool sorted, QWidget* parent) : QComboBox(parent), sorted_(sorted)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // Inline completion would show more than the player typed.
    setCompleter(nullptr);
}

bool GameSelector::listsBefore(const QString& a, const QString& b)
{
    const auto n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const auto ra = rankOf(a[i]);
        const auto rb = rankOf(b[i]);
        if (ra != rb)
            return ra < rb;
    }
    return a.size() < b.size();
}

void GameSelector::addEntries(const QStringList& texts)
{
    QStringList entries;
    for (int i = 0; i < count(); ++i)
        entries << itemText(i);
    entries << texts;
    if (sorted_)
        std::stable_sort(entries.begin(), entries.end(), listsBefore);
    // Filling an empty list would make the first entry current and replace the text.
    const QString shown = currentText();
    clear();
    insertItems(0, entries);
    setCurrentIndex(-1);
    setEditText(shown);
}

} // namespace bingo
