/*
 * Stores the game board's preferences under fixed keys in an INI file at the given path through
 * QSettings. Each getter falls back to its own default when the key is absent: closed, sound on,
 * notifications on, games not started, and empty geometry. Every setter goes through set(), which
 * writes the value to disk at once.
 */
#include "ui/boardpreferences.h"

#include <QStandardPaths>

namespace bingo {

namespace {

const QString kOpen = QStringLiteral("board/open");
const QString kGeometry = QStringLiteral("board/geometry");
const QString kSound = QStringLiteral("alerts/sound");
const QString kNotifications = QStringLiteral("alerts/notifications");
const QString kStartGames = QStringLiteral("games/startEach");

} // namespace

QString BoardPreferences::defaultPath()
{
    // Not a folder named like the settings file: that name is the file itself.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // An empty path comes back when the platform reports no configuration folder.
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/BingoQivCard-board.conf");
}

BoardPreferences::BoardPreferences(const QString& path) : settings_(path, QSettings::IniFormat) {}

bool BoardPreferences::open() const { return settings_.value(kOpen, false).toBool(); }
void BoardPreferences::setOpen(bool open) { set(kOpen, open); }
QByteArray BoardPreferences::geometry() const { return settings_.value(kGeometry).toByteArray(); }
void BoardPreferences::setGeometry(const QByteArray& geometry) { set(kGeometry, geometry); }
bool BoardPreferences::sound() const { return settings_.value(kSound, true).toBool(); }
void BoardPreferences::setSound(bool on) { set(kSound, on); }
bool BoardPreferences::notifications() const { return settings_.value(kNotifications, true).toBool(); }
void BoardPreferences::setNotifications(bool on) { set(kNotifications, on); }
bool BoardPreferences::startGames() const { return settings_.value(kStartGames, false).toBool(); }
void BoardPreferences::setStartGames(bool on) { set(kStartGames, on); }

void BoardPreferences::set(const QString& key, const QVariant& value)
{
    settings_.setValue(key, value);
    // Syncing after each write puts the change on disk right away instead of waiting for QSettings
    // to flush later.
    settings_.sync();
}

} // namespace bingo
