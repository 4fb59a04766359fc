/*
 * Holds the board window's preferences in a "section/key" map loaded from a small INI-shaped file,
 * and writes the whole file again on each change. Getters read only the in-memory map and fall
 * back to defaults for missing or unrecognised text. Every setter goes through set(), which skips
 * unchanged values, refuses to write over anything that is not a plain file, and records whether
 * the last write failed.
 */
#include "ui/board/boardpreferences.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <utility>

#include "storage/textfile.h"

namespace bingo {

namespace {

// Keys take the "section/key" form that readPreferenceLines builds and writePreferenceLines splits
// back at the slash.
constexpr const char* kOpen = "board/open";
constexpr const char* kGeometry = "board/geometry"; // base64
constexpr const char* kSound = "alerts/sound";
constexpr const char* kNotifications = "alerts/notifications";
constexpr const char* kStartGames = "games/startEach";
constexpr const char* kCallsSpoken = "speech/calls";

// How each choice of spoken calls is written.
constexpr std::pair<CallsSpoken, const char*> kCallsSpokenValues[] = {
    {CallsSpoken::Every, "every"}, {CallsSpoken::Marking, "marking"}, {CallsSpoken::None, "none"}};

} // namespace

QString BoardPreferences::defaultPath()
{
    // Not a folder named like the settings file: that name is the file itself.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/BingoQivCard-board.conf");
}

BoardPreferences::BoardPreferences(const QString& path) : path_(path)
{
    // A missing, unreadable or oversized file leaves values_ empty, so every getter returns its
    // default.
    if (const auto bytes = readSmallTextFile(path_))
        values_ = readPreferenceLines(*bytes);
}

bool BoardPreferences::flag(const char* key, bool otherwise) const
{
    const auto found = values_.find(key);
    if (found == values_.end())
        return otherwise;
    if (found->second == "true")
        return true;
    // Only the exact texts "true" and "false" count; "True" or "1" give the default.
    return found->second == "false" ? false : otherwise;
}

bool BoardPreferences::open() const { return flag(kOpen, false); }
void BoardPreferences::setOpen(bool open) { set(kOpen, open ? "true" : "false"); }
bool BoardPreferences::sound() const { return flag(kSound, true); }
void BoardPreferences::setSound(bool on) { set(kSound, on ? "true" : "false"); }
bool BoardPreferences::notifications() const { return flag(kNotifications, true); }
void BoardPreferences::setNotifications(bool on) { set(kNotifications, on ? "true" : "false"); }
bool BoardPreferences::startGames() const { return flag(kStartGames, false); }
void BoardPreferences::setStartGames(bool on) { set(kStartGames, on ? "true" : "false"); }

CallsSpoken BoardPreferences::callsSpoken() const
{
    const auto found = values_.find(kCallsSpoken);
    for (const auto& [calls, value] : kCallsSpokenValues)
        if (found != values_.end() && found->second == value)
            return calls;
    // A missing key or unknown text both give Marking.
    return CallsSpoken::Marking;
}

void BoardPreferences::setCallsSpoken(CallsSpoken calls)
{
    // A choice not in the table writes nothing.
    for (const auto& [choice, value] : kCallsSpokenValues)
        if (choice == calls)
            set(kCallsSpoken, value);
}

QByteArray BoardPreferences::geometry() const
{
    const auto found = values_.find(kGeometry);
    if (found == values_.end())
        return {};
    // Decoding stops on any invalid base64 character, so bad text gives an empty geometry, not a
    // partial one.
    const auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromStdString(found->second),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? *decoded : QByteArray();
}

void BoardPreferences::setGeometry(const QByteArray& geometry)
{
    set(kGeometry, geometry.toBase64().toStdString());
}

void BoardPreferences::set(const char* key, std::string value)
{
    auto& kept = values_[key];
    // An unchanged value is still written if the last write failed, so each set retries.
    if (kept == value && !writeFailed_)
        return;
    // The value is kept in memory even if the write below fails, so getters return it until the
    // program closes.
    kept = std::move(value);
    // Never written over something that is not a file of ours to replace: a
    // folder, a fifo, a device.
    const QFileInfo info(path_);
    const bool replaceable = !path_.isEmpty() && (!info.exists() || info.isFile()) &&
                             QDir().mkpath(info.absolutePath());
    // The whole map is written each time, so one change also rewrites every other key.
    writeFailed_ = !replaceable || !replaceTextFile(path_, writePreferenceLines(values_));
}

} // namespace bingo
