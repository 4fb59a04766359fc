#pragma once

// A reply line as Qt's JSON reader alone reads it, with the same limits as the
// card's reader: what the card's faster reading must always agree with.

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <optional>

#include "link/protocolreply.h"

namespace bingo::test {

inline std::optional<LineObject> readReplyWithQtAlone(QByteArray line)
{
    if (line.size() > kMaxReplyLine)
        return std::nullopt;
    if (line.endsWith('\r'))
        line.chop(1);
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject() || !doc.object().value(QStringLiteral("ok")).isBool())
        return std::nullopt;
    return lineObjectOf(doc.object());
}

} // namespace bingo::test
