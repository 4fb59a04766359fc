// The reader of the world side's reply lines: the local socket's peer may
// send anything. Whatever the bytes, a reply is a JSON object whose "ok" is
// a boolean, or there is none; a CR before the line feed changes nothing; and
// the reader's fast path reads every line exactly as Qt's JSON reader alone does.

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>

#include "fuzzcheck.h"
#include "link/protocolreply.h"
#include "support/qtalonereply.h"

using bingo::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray line(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto reply = bingo::readReplyLine(line);
    if (reply)
        require(reply->boolean("ok").has_value(), "a reply has a boolean ok");
    require(reply == bingo::test::readReplyWithQtAlone(line), "the reply reads as Qt's JSON reader alone reads it");

    if (!line.endsWith('\r')) {
        const auto withReturn = bingo::readReplyLine(line + '\r');
        require(withReturn.has_value() == reply.has_value(), "a CR before the line end is tolerated");
        require(!reply || *withReturn == *reply, "a CR before the line end reads the same reply");
    }
    return 0;
}
