#include "link/protocolreply.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>

namespace bingo {

std::optional<QJsonObject> parseReplyLine(const QByteArray& line)
{
    if (line.size() > kMaxReplyLine)
        return std::nullopt;
    QByteArray text = line;
    if (text.endsWith('\r'))
        text.chop(1);
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    QJsonObject reply = doc.object();
    if (!reply.value(QStringLiteral("ok")).isBool())
        return std::nullopt;
    return reply;
}

} // namespace bingo
