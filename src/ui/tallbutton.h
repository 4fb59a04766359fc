#pragma once

#include <QPushButton>

namespace bingo {

// A button one letter wide: its caption stands letter under letter, so that
// "BINGO" and "JACKPOT" read down the side of the cards.
class TallButton : public QPushButton {
    Q_OBJECT

public:
    TallButton(const QString& text, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace bingo
