#pragma once

#include <QColor>
#include <QWidget>

#include "model/callboard.h"

namespace bingo {

// The numbers 1..75 in five rows B I N G O: the ones called in this game
// lit, the latest of them emphasised. It draws what it is given; assistive
// tools read it as a table of named cells.
class NumberBoard : public QWidget {
    Q_OBJECT

public:
    static constexpr int kCellWidth = 27;
    static constexpr int kCellHeight = 22;
    static constexpr int kLetterWidth = 22;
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
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CallBoard called_;
    int last_ = 0;
};

} // namespace bingo
