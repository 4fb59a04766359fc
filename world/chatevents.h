#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

namespace bingo::world {

// The lines a watch carries after its reply: one JSON object per line, with an
// "event" and no "ok".
namespace chatevents {

constexpr qsizetype kMaxLine = 1 << 20; // bytes of an event line, its line feed included

// `{"event":"chat","text":...}` lines for text appended to the chat: `lines`
// holds whole lines, each ending with CR LF. They are split at line ends into
// events of at most `maxLine` bytes; a line that does not fit an event on its
// own loses its end (never half a character or half an escape) and keeps its
// CR LF. `maxLine` leaves room for at least one character.
QList<QByteArray> chat(QStringView lines, qsizetype maxLine = kMaxLine);

// `{"event":"reset","text":...}`: the chat as it now stands replaces the
// watcher's copy; `cut`: it begins inside a line, which the event says.
QByteArray reset(QStringView text, bool cut = false);

// `{"event":"alive"}`: nothing else was sent for a while.
QByteArray alive();

} // namespace chatevents
} // namespace bingo::world
