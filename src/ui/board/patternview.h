#pragma once

#include <QColor>
#include <QWidget>

#include "model/marking.h"
#include "ui/board/cursortable.h"

namespace bingo {

// A game's 5 x 5 picture under its B I N G O letters: the cells of one
// winning arrangement filled, those the measured card has marked in green,
// those still to mark in blue, the rest white. The free centre, which every
// card has, is drawn as free whatever the arrangement. It draws what it is
// given, in cells that grow with its font; assistive tools read it as a
// table of the cells' given names.
class PatternView : public CursorTable {
    Q_OBJECT

public:
    // The smallest sizes, those of the usual font sizes.
    static constexpr int kMinCellSize = 22;
    static constexpr int kMinLetterHeight = 16;
    static const QColor kToMark;
    static const QColor kMarked;
    static const QColor kElsewhere;
    static const QColor kFree;

    explicit PatternView(QWidget* parent = nullptr);

    // The arrangement to draw (0: none) and the marks of the card it is measured on.
    void setPicture(Marking shown, Marking marked);

    // What a screen reader hears: the picture ("Bingo: 1 Line") and each cell, cell 1 first.
    void setSpoken(const QString& name, const QStringList& cellNames);
    const QString& spokenName() const { return spokenName_; }
    QString cellName(int cell) const;

    QRect cellRect(int cell) const; // cell 1..25, in this widget's coordinates
    QColor cellColour(int cell) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    QRect cursorRect(int index) const override { return cellRect(index + 1); }

private:
    void fitToFont();

    int cellSize_ = kMinCellSize;
    int letterHeight_ = kMinLetterHeight;
    Marking shown_ = 0;
    Marking marked_ = 0;
    QString spokenName_;
    QStringList cellNames_;
};

} // namespace bingo
