#include "ui/gameselector.h"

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

void GameSelector::addEntry(const QString& text)
{
    int at = count();
    if (sorted_) {
        at = 0;
        while (at < count() && !listsBefore(text, itemText(at)))
            ++at;
    }
    // Adding to an empty list would make the first entry current and replace the text.
    const QString shown = currentText();
    insertItem(at, text);
    setCurrentIndex(-1);
    setEditText(shown);
}

} // namespace bingo
