#pragma once

#include <QComboBox>

namespace bingo {

// An editable drop-down list of games. The player picks an entry or types
// any text; typed text is never added to the list. A sorted selector keeps
// its entries in list order whatever order they arrive in.
class GameSelector : public QComboBox {
    Q_OBJECT

public:
    GameSelector(bool sorted, QWidget* parent = nullptr);

    bool isSorted() const { return sorted_; }
    // Adds the entries, in list order when the selector is sorted; the text stays.
    void addEntries(const QStringList& texts);

    // List order: case-insensitive, and an entry that starts with a sign
    // (neither digit nor letter) before one that starts with a digit or letter.
    static bool listsBefore(const QString& a, const QString& b);

private:
    bool sorted_;
};

} // namespace bingo
