/*
 * Builds the newline-terminated JSON event lines a watch sends: chat lines batched into events
 * under a byte limit, a reset carrying the whole chat, and a keep-alive. Chat and reset both
 * escape their text through appendEscaped, which writes UTF-8 JSON string content straight into a
 * byte array and can stop short at a byte limit. event then wraps that escaped text between a
 * fixed head and the closing tail. chat relies on the limit to keep each event within maxLine,
 * while reset passes no effective limit.
 */
#include "world/chatevents.h"

#include <limits>

#include <QChar>

namespace bingo::world::chatevents {

namespace {

constexpr QByteArrayView kChatHead = R"({"event":"chat","text":")";
constexpr QByteArrayView kResetHead = R"({"event":"reset","text":")";
constexpr QByteArrayView kTail = "\"}\n";
constexpr QStringView kLineEnd = u"\r\n";
// The six bytes a CR LF takes once escaped; the cut-line path reserves them so that the kept line
// end still fits.
constexpr QByteArrayView kEscapedLineEnd = R"(\r\n)";

// Appends `text` as the inside of a JSON string, UTF-8, a whole character at a
// time, and stops before the first character that would take `out` past
// `limit` bytes. Returns how many UTF-16 units were written.
qsizetype appendEscaped(QByteArray& out, QStringView text, qsizetype limit)
{
    static constexpr char kHex[] = "0123456789abcdef";
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        char32_t code = c.unicode();
        qsizetype units = 1;
        // A high surrogate followed by a low one is a single code point above U+FFFF, such as
        // U+1F600, which takes two UTF-16 units and four UTF-8 bytes.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, text.at(i + 1));
            units = 2;
        } else if (c.isSurrogate()) {
            code = 0xFFFD; // half a pair is no character; JSON text must be valid UTF-8
        }
        char bytes[6];
        qsizetype n = 0;
        switch (code) {
        case '"': bytes[n++] = '\\'; bytes[n++] = '"'; break;
        case '\\': bytes[n++] = '\\'; bytes[n++] = '\\'; break;
        case '\b': bytes[n++] = '\\'; bytes[n++] = 'b'; break;
        case '\f': bytes[n++] = '\\'; bytes[n++] = 'f'; break;
        case '\n': bytes[n++] = '\\'; bytes[n++] = 'n'; break;
        case '\r': bytes[n++] = '\\'; bytes[n++] = 'r'; break;
        case '\t': bytes[n++] = '\\'; bytes[n++] = 't'; break;
        default:
            if (code < 0x20) {
                for (const char e : {'\\', 'u', '0', '0'})
                    bytes[n++] = e;
                bytes[n++] = kHex[code >> 4];
                bytes[n++] = kHex[code & 0xF];
            } else if (code < 0x80) {
                bytes[n++] = static_cast<char>(code);
            } else if (code < 0x800) {
                bytes[n++] = static_cast<char>(0xC0 | (code >> 6));
                bytes[n++] = static_cast<char>(0x80 | (code & 0x3F));
            } else if (code < 0x10000) {
                bytes[n++] = static_cast<char>(0xE0 | (code >> 12));
                bytes[n++] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                bytes[n++] = static_cast<char>(0x80 | (code & 0x3F));
            } else {
                bytes[n++] = static_cast<char>(0xF0 | (code >> 18));
                bytes[n++] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
                bytes[n++] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                bytes[n++] = static_cast<char>(0x80 | (code & 0x3F));
            }
        }
        // The whole character's bytes are checked against limit before any are appended, so an
        // escape or a multibyte sequence is never split, and the returned count shows where the
        // text stopped.
        if (out.size() + n > limit)
            break;
        out.append(bytes, n);
        i += units;
    }
    return i;
}

QByteArray event(QByteArrayView head, const QByteArray& escaped)
{
    QByteArray line;
    line.reserve(head.size() + escaped.size() + kTail.size());
    line += head;
    line += escaped;
    line += kTail;
    return line;
}

} // namespace

// Takes lines one CR LF–terminated piece at a time, escapes each piece, and adds it to text until
// the next piece would overflow room; text is then flushed as one event. With the default maxLine
// of 1048576, a 24-byte head and a 3-byte tail, room is 1048549 bytes.
QList<QByteArray> chat(QStringView lines, qsizetype maxLine)
{
    // Room for the escaped text of one event.
    const qsizetype room = maxLine - kChatHead.size() - kTail.size();
    QList<QByteArray> events;
    QByteArray text;
    QByteArray line;
    while (!lines.isEmpty()) {
        qsizetype end = lines.indexOf(kLineEnd);
        // A final piece without CR LF runs to the end of lines; any other piece includes its two
        // line-end units.
        end = end < 0 ? lines.size() : end + kLineEnd.size();
        const QStringView whole = lines.left(end);
        lines = lines.mid(end);

        line.clear();
        // A returned count below the piece's size means its escaped form alone exceeds room.
        if (appendEscaped(line, whole, room) < whole.size()) {
            // Too long for any event: keep its start and its line end.
            line.clear();
            // The line end is taken off first and room shrinks by its six escaped bytes, so the
            // text is cut at a whole character and the escaped CR LF still fits when it is added
            // back.
            appendEscaped(line, whole.chopped(whole.endsWith(kLineEnd) ? kLineEnd.size() : 0),
                          room - kEscapedLineEnd.size());
            line += kEscapedLineEnd;
        }
        // Flushing before appending keeps each event within room, and a single line never exceeds
        // room, so an empty text never becomes an event here.
        if (text.size() + line.size() > room) {
            events += event(kChatHead, text);
            text.clear();
        }
        text += line;
    }
    // Only a non-empty last batch is sent, so empty input gives an empty list.
    if (!text.isEmpty())
        events += event(kChatHead, text);
    return events;
}

QByteArray reset(QStringView text, bool cut)
{
    QByteArray escaped;
    // The largest qsizetype as the limit means a reset's text is never shortened.
    appendEscaped(escaped, text, std::numeric_limits<qsizetype>::max());
    QByteArray line = event(kResetHead, escaped);
    // Counting back the tail's length and then one step forward points just past the closing
    // quote, so the cut field lands between that quote and the closing brace.
    if (cut)
        line.insert(line.size() - kTail.size() + 1, R"(,"cut":true)");
    return line;
}

QByteArray alive()
{
    return QByteArrayLiteral("{\"event\":\"alive\"}\n");
}

} // namespace bingo::world::chatevents
