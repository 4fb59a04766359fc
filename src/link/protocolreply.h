#pragma once

#include <optional>

#include <QByteArray>
#include <QJsonObject>

#include "link/linklimits.h"
#include "link/lineobject.h"

namespace bingo {

// The longest reply line the program reads; a longer one is abandoned.
constexpr qsizetype kMaxReplyLine = static_cast<qsizetype>(kMaxLineBytes);

// One reply line from the world side, without its line feed (a trailing CR is
// tolerated), its strings already the card's text. A reply is a JSON object
// whose "ok" is a boolean; anything else (bad JSON, an array, a missing or
// non-boolean "ok", a line over kMaxReplyLine bytes) is no reply. Never
// throws, whatever the bytes.
std::optional<LineObject> readReplyLine(QByteArrayView line);

// One line as a JSON object, read as readReplyLine reads it but with no
// "ok" asked for (a watch's event lines); nothing when it is no object.
std::optional<LineObject> readObjectLine(QByteArrayView line);

// The chat a reply or a watch event carries in "text", from its first whole
// line: a text the world side says it cut ("cut": true), or one at the chat's
// limit, loses the piece of a line it begins with. Nothing when "text" is no string.
std::optional<std::string> takeChat(LineObject& object);

// An object Qt's JSON reader read, held as the card holds a line.
LineObject lineObjectOf(const QJsonObject& object);

} // namespace bingo
