#pragma once

#include <QPointer>
#include <QWidget>

namespace bingo {

// A clear two-tone frame around whichever control of a window has the
// keyboard focus, where the style's own mark is faint. Controls that draw
// their own focus (the cards' cursor, the registration labels, the claim
// buttons) say so with the property kDrawsOwnFocus and are left to it.
class FocusRing : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* kDrawsOwnFocus = "drawsOwnFocus";
    static constexpr int kMargin = 3; // how far the frame lies outside the control

    // Follows the focus within `window`, for as long as the window lives.
    explicit FocusRing(QWidget* window);

    QWidget* around() const { return around_; } // the control framed; null while hidden

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(QWidget* now);
    void fit();

    QWidget* window_;
    QPointer<QWidget> around_;
};

} // namespace bingo
