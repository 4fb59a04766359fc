#pragma once

#include <QLabel>

namespace bingo {

// A label that answers a click (press and release on it), as the cards'
// registration labels do. It also takes the keyboard focus, shows it with a
// focus frame, and Space or Enter on it is a click, so that a player without
// a mouse can use it; assistive tools see a button named by its subject and
// caption ("Card 3: Register Card"), invisible while it lies out of view.
class ClickLabel : public QLabel {
    Q_OBJECT

public:
    explicit ClickLabel(QWidget* parent = nullptr);

    // What a click does: tells the listeners.
    void click() { emit clicked(); }

    // What the label acts on, said before its caption ("Card 3"); empty: the caption alone.
    void setSubject(const QString& subject) { subject_ = subject; }
    QString spokenName() const;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool pressed_ = false;
    QString subject_;
};

} // namespace bingo
