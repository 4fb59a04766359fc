/*
 * Shows the room's chat and events as timestamped terminal lines: the constructor routes new chat
 * lines, chat replacements and the room's own events to tell, which puts the current time in front
 * and passes the text through readable before the Show callback gets it.
 */
#include "world/roomview.h"

#include <QTime>

namespace bingo::world {

RoomView::RoomView(Room& room, Show shown)
    : show_(std::move(shown))
{
    connect(&room.chat(), &ChatLog::lineAdded, this, &RoomView::tell);
    connect(&room.chat(), &ChatLog::replaced, this, [this, &room] {
        tell(room.chat().text().isEmpty() ? QStringLiteral("(The chat was emptied.)")
                                          : QStringLiteral("(The chat was replaced.)"));
    });
    connect(&room, &Room::happened, this, &RoomView::tell);
}

void RoomView::tell(const QString& text)
{
    show_(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("  ") + readable(text));
}

QString RoomView::readable(QStringView text)
{
    qsizetype kept = text.size();
    if (kept > kMaxShown) {
        kept = kMaxShown;
        // Cutting inside a surrogate pair would keep half a character, so the high half goes as
        // well.
        if (text.at(kept - 1).isHighSurrogate())
            --kept;
    }
    QString out;
    out.reserve(kept + 32);
    for (const QChar c : text.left(kept)) {
        const char16_t code = c.unicode();
        if (code < 0x20)
            out += QChar(0x2400 + code); // the picture of a control character: ␛, ␉, ...
        else if (code == 0x7F)
            out += QChar(0x2421);
        else if (code >= 0x80 && code < 0xA0)
            out += QChar(0xFFFD); // a terminal may take these for commands
        else
            out += c;
    }
    if (kept < text.size()) {
        // Counts characters, not UTF-16 units: each low surrogate belongs to a pair already
        // counted by its high half, so 310 units holding 5 pairs report 305.
        qsizetype characters = text.size();
        for (const QChar c : text)
            characters -= c.isLowSurrogate() ? 1 : 0;
        out += QStringLiteral("... (%1 characters)").arg(characters);
    }
    return out;
}

} // namespace bingo::world
