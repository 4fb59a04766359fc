#pragma once

#include <QByteArray>
#include <QString>

#include <string>

#include "board/boardstate.h"
#include "storage/preferencelines.h"

namespace bingo {

// The game board's preferences, in a file of their own beside the program's
// one-line settings file, which they leave alone: whether the board is open
// and where, whether it sounds and notifies, whether it starts each new
// game by itself, and how many of the host's calls are spoken. The file is read once, when
// made, and only when it is a regular file of at most 4 KiB (anything else
// gives the defaults, and nothing waits on it); each change replaces it whole.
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
    CallsSpoken callsSpoken() const; // the host's calls spoken to a screen reader; those that mark a card until chosen
    void setCallsSpoken(CallsSpoken calls);

    const QString& path() const { return path_; }
    // The last change could not be written: the preferences hold until the program ends.
    bool writeFailed() const { return writeFailed_; }

private:
    bool flag(const char* key, bool otherwise) const;
    void set(const char* key, std::string value);

    QString path_;
    PreferenceValues values_;
    bool writeFailed_ = false;
};

} // namespace bingo
