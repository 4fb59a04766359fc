#pragma once

#include <QPushButton>

namespace bingo {

// A button one letter wide: its caption stands letter under letter, so that
// "BINGO" and "JACKPOT" read down the side of the cards.
class TallButton : public QPushButton {
    Q_OBJECT

public:
    TallButton(const QString& text, QWidget* parent = nullptr);

    // The room each letter of the caption has: the width inside the frame,
    // the height shared out among the letters.
    QSize letterRoom() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace bingo
