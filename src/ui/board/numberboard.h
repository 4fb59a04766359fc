#pragma once

#include <QColor>
#include <QWidget>

#include "model/callboard.h"
#include "ui/board/cursortable.h"

namespace bingo {

// The numbers 1..75 in five rows B I N G O: the ones called in this game
// lit, the latest of them emphasised. It draws what it is given. Its cells
// grow with its font, so that a large font's numbers stay apart; assistive
// tools read it as a table of named cells.
class NumberBoard : public CursorTable {
    Q_OBJECT

public:
    // The smallest cells, those of the usual font sizes.
    static constexpr int kMinCellWidth = 27;
    static constexpr int kMinCellHeight = 22;
    static constexpr int kMinLetterWidth = 22;
    // The narrower and lower cells of the board's compact form.
    static constexpr int kMinCompactCellWidth = 22;
    static constexpr int kMinCompactCellHeight = 18;
    static const QColor kUncalled;
    static const QColor kCalled;
    static const QColor kLast;

    enum class Look { Uncalled, Called, Last };

    explicit NumberBoard(QWidget* parent = nullptr);

    // The numbers called in this game and the latest of them (0: none).
    void setCalls(const CallBoard& called, int last);

    QRect numberRect(int n) const; // n 1..75, in this widget's coordinates
    Look look(int n) const;
    // What a screen reader hears of a number: "B 12, called, last call".
    QString cellName(int n) const;
    // And of the whole: "Numbers called: 4, last B 12", "Numbers called: none".
    QString spokenName() const;
    QSize sizeHint() const override;
    // Narrower and lower cells, with less room round a number; the rows stay B I N G O.
    void setCompact(bool compact);
protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    QRect cursorRect(int index) const override { return numberRect(index + 1); }
    // Reached by the keyboard, the cursor starts on the latest call.
    int cursorStart() const override { return last_ - 1; }

private:
    void fitToFont();

    bool compact_ = false;
    int cellWidth_ = kMinCellWidth;
    int cellHeight_ = kMinCellHeight;
    int letterWidth_ = kMinLetterWidth;
    CallBoard called_;
    int last_ = 0;
};

} // namespace bingo
