/*
 * Turns one line from the world side into a LineObject. The flat reader takes the common shape and
 * Qt's JSON reader takes everything else; reply lines must also carry a boolean "ok", and takeChat
 * then pulls a reply's chat out for the card.
 */
#include "link/protocolreply.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>

#include "chat/readablechat.h"
#include "link/flatobjectreader.h"
#include "link/worldtext.h"

namespace bingo {

LineObject lineObjectOf(const QJsonObject& object)
{
    using Kind = LineObject::Value::Kind;
    LineObject line;
    for (auto it = object.begin(); it != object.end(); ++it) {
        LineObject::Value value;
        const QJsonValue member = it.value();
        switch (member.type()) {
        case QJsonValue::Null: value.kind = Kind::Null; break;
        case QJsonValue::Bool: value.kind = Kind::Bool, value.boolean = member.toBool(); break;
        case QJsonValue::Double: value.kind = Kind::Number, value.number = member.toDouble(); break;
        case QJsonValue::String: value.kind = Kind::Text, value.text = cardText(member.toString()); break;
        default: value.kind = Kind::Other; break;
        }
        // Keys become the card's UTF-8 as values do, so lookups by a UTF-8 name find them.
        line.set(cardText(it.key()), std::move(value));
    }
    return line;
}

std::optional<LineObject> readObjectLine(QByteArrayView line)
{
    // The length is tested before the CR is chopped, so the limit holds for the raw line.
    if (line.size() > kMaxReplyLine)
        return std::nullopt;
    if (line.endsWith('\r'))
        line.chop(1);
    // The quick reader takes the usual lines; whatever it leaves, Qt's reader decides.
    if (auto object = readFlatObject(std::string_view(line.data(), static_cast<std::size_t>(line.size()))))
        return object;
    QJsonParseError error{};
    // fromJson takes a QByteArray, so the view is copied here; only lines the quick reader refused
    // pay for that copy.
    const QJsonDocument doc = QJsonDocument::fromJson(line.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return lineObjectOf(doc.object());
}

std::optional<LineObject> readReplyLine(QByteArrayView line)
{
    auto reply = readObjectLine(line);
    // An "ok" of false still passes here; only a missing or non-boolean "ok" is rejected.
    if (!reply || !reply->boolean("ok"))
        return std::nullopt;
    return reply;
}

std::optional<std::string> takeChat(LineObject& object)
{
    auto text = object.takeText("text");
    // A missing "cut" counts as false.
    if (text)
        keepReadableChat(*text, object.boolean("cut").value_or(false));
    return text;
}

} // namespace bingo
