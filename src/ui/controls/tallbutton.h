#pragma once

#include <QPushButton>

namespace bingo {

// A button one letter wide: its caption stands letter under letter, so that
// "BINGO" and "JACKPOT" read down the side of the cards. It sends a claim, so
// it is pressed on purpose only: by a click, or by Enter once Tab has brought
// the focus to it (drawn as a clear frame). Space, which marks a cell on the
// cards beside it, does nothing here, and a click leaves no focus behind.
class TallButton : public QPushButton {
    Q_OBJECT

public:
    TallButton(const QString& text, QWidget* parent = nullptr);

    // The room each letter of the caption has: the width inside the frame,
    // the height shared out among the letters.
    QSize letterRoom() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};

} // namespace bingo
