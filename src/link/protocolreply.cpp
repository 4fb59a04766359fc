#include "link/protocolreply.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>
#include <QStringDecoder>

namespace bingo {

namespace {

// A reader for the replies' usual shape: one flat object of strings, numbers,
// booleans and nulls. Qt's own reader is slow on strings full of escapes, and
// every chat line ends in an escaped CR LF; this one decodes a string in runs.
// It gives up (nullopt) on anything it does not fully understand, and the
// caller then asks Qt's reader, so the two always agree on what a line means.
class FlatReplyReader {
public:
    explicit FlatReplyReader(QByteArrayView text) : s_(text) {}

    std::optional<QJsonObject> read()
    {
        QJsonObject object;
        skipBlanks();
        if (!take('{'))
            return std::nullopt;
        skipBlanks();
        if (take('}'))
            return finished(object);
        for (;;) {
            QString key;
            QJsonValue value;
            skipBlanks();
            if (!readString(key))
                return std::nullopt;
            skipBlanks();
            if (!take(':'))
                return std::nullopt;
            skipBlanks();
            if (!readValue(value))
                return std::nullopt;
            object.insert(key, value);
            skipBlanks();
            if (take('}'))
                return finished(object);
            if (!take(','))
                return std::nullopt;
        }
    }

private:
    std::optional<QJsonObject> finished(const QJsonObject& object)
    {
        skipBlanks();
        if (i_ != s_.size())
            return std::nullopt;
        return object;
    }
    bool atEnd() const { return i_ >= s_.size(); }
    char peek() const { return s_[i_]; }
    bool take(char c)
    {
        if (atEnd() || peek() != c)
            return false;
        ++i_;
        return true;
    }
    void skipBlanks()
    {
        while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r'))
            ++i_;
    }
    bool takeWord(QByteArrayView word)
    {
        if (s_.sliced(i_).startsWith(word)) {
            i_ += word.size();
            return true;
        }
        return false;
    }

    static int hexDigit(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    bool readString(QString& out)
    {
        if (!take('"'))
            return false;
        out.clear();
        for (;;) {
            const qsizetype run = i_;
            bool wide = false;
            while (!atEnd() && peek() != '"' && peek() != '\\') {
                const auto byte = static_cast<unsigned char>(peek());
                if (byte < 0x20)
                    return false;
                wide = wide || byte >= 0x80;
                ++i_;
            }
            if (atEnd())
                return false;
            if (i_ > run) {
                const QByteArrayView piece = s_.sliced(run, i_ - run);
                if (wide) {
                    // An escape or quote is ASCII, so a run holds whole UTF-8 sequences.
                    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
                    const QString text = decode(piece);
                    if (decode.hasError())
                        return false;
                    out += text;
                } else {
                    out += QLatin1StringView(piece);
                }
            }
            if (take('"'))
                return true;
            ++i_; // the backslash
            if (atEnd())
                return false;
            const char escape = peek();
            ++i_;
            switch (escape) {
            case '"': out += u'"'; break;
            case '\\': out += u'\\'; break;
            case '/': out += u'/'; break;
            case 'b': out += u'\b'; break;
            case 'f': out += u'\f'; break;
            case 'n': out += u'\n'; break;
            case 'r': out += u'\r'; break;
            case 't': out += u'\t'; break;
            case 'u': {
                if (s_.size() - i_ < 4)
                    return false;
                char16_t unit = 0;
                for (int k = 0; k < 4; ++k) {
                    const int d = hexDigit(s_[i_ + k]);
                    if (d < 0)
                        return false;
                    unit = static_cast<char16_t>(unit * 16 + d);
                }
                // Surrogates are left to Qt's reader and its rules for pairs.
                if (unit >= 0xD800 && unit <= 0xDFFF)
                    return false;
                out += QChar(unit);
                i_ += 4;
                break;
            }
            default:
                return false;
            }
        }
    }

    bool readNumber(QJsonValue& out)
    {
        // Only the plain form: digits without a leading zero, few enough to
        // be exact. Signs, fractions and exponents are Qt's.
        const qsizetype start = i_;
        const qsizetype digits = i_;
        while (!atEnd() && peek() >= '0' && peek() <= '9')
            ++i_;
        const qsizetype count = i_ - digits;
        if (count == 0 || count > 15 || (count > 1 && s_[digits] == '0'))
            return false;
        if (!atEnd() && (peek() == '.' || peek() == 'e' || peek() == 'E'))
            return false;
        bool ok = false;
        const qint64 n = s_.sliced(start, i_ - start).toByteArray().toLongLong(&ok);
        if (!ok)
            return false;
        out = QJsonValue(n);
        return true;
    }

    bool readValue(QJsonValue& out)
    {
        if (atEnd())
            return false;
        switch (peek()) {
        case '"': {
            QString text;
            if (!readString(text))
                return false;
            out = QJsonValue(text);
            return true;
        }
        case 't':
            out = QJsonValue(true);
            return takeWord("true");
        case 'f':
            out = QJsonValue(false);
            return takeWord("false");
        case 'n':
            out = QJsonValue(QJsonValue::Null);
            return takeWord("null");
        default:
            return readNumber(out);
        }
    }

    QByteArrayView s_;
    qsizetype i_ = 0;
};

std::optional<QJsonObject> readObject(const QByteArray& text)
{
    if (auto object = FlatReplyReader(text).read())
        return object;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

} // namespace

std::optional<QJsonObject> parseObjectLine(const QByteArray& line)
{
    if (line.size() > kMaxReplyLine)
        return std::nullopt;
    QByteArray text = line;
    if (text.endsWith('\r'))
        text.chop(1);
    return readObject(text);
}

std::optional<QJsonObject> parseReplyLine(const QByteArray& line)
{
    auto reply = parseObjectLine(line);
    if (!reply || !reply->value(QStringLiteral("ok")).isBool())
        return std::nullopt;
    return reply;
}

} // namespace bingo
