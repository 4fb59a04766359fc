#pragma once

#include <QByteArray>
#include <QSettings>
#include <QString>

namespace bingo {

// The game board's preferences, in a file of their own beside the program's
// one-line settings file, which they leave alone: whether the board is open
// and where, whether it sounds and notifies, and whether it starts each new game by itself.
class BoardPreferences {
public:
    // The usual file: BingoQivCard-board.conf in the user's configuration folder.
    static QString defaultPath();

    explicit BoardPreferences(const QString& path);

    bool open() const;
    void setOpen(bool open);
    // The board's geometry as QWidget::saveGeometry gives it; empty until first kept.
    QByteArray geometry() const;
    void setGeometry(const QByteArray& geometry);
    bool sound() const;         // on until switched off
    void setSound(bool on);
    bool notifications() const; // on until switched off
    void setNotifications(bool on);
    bool startGames() const;    // run Next Game as the host names each new game; off until switched on
    void setStartGames(bool on);

private:
    void set(const QString& key, const QVariant& value);

    mutable QSettings settings_;
};

} // namespace bingo
