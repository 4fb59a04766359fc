/*
 * Overloads of GoogleTest's PrintTo hook that write Qt strings and byte arrays in quotes, string
 * lists in brackets and JSON as compact text, so failed assertions show readable values.
 */
#pragma once

// Lets GoogleTest show Qt texts in its failure messages.

#include <ostream>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QByteArray& b, std::ostream* os) { *os << '"' << b.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(", ").toStdString() << ']'; }
// Only the first 300 bytes are kept, so a large chat does not flood the failure message.
inline void PrintTo(const QJsonObject& o, std::ostream* os)
{
    *os << QJsonDocument(o).toJson(QJsonDocument::Compact).left(300).toStdString();
}
// A bare value cannot be a JSON document, so it is wrapped in an object under "value".
inline void PrintTo(const QJsonValue& v, std::ostream* os)
{
    *os << QJsonDocument(QJsonObject{{"value", v}}).toJson(QJsonDocument::Compact).toStdString();
}
