#include "world/chatlog.h"

#include <QList>

namespace bingo::world {

namespace {

constexpr QStringView kSeparator = u":  ";
constexpr QChar kReplacement(0xFFFD);

// One line of text: line breaks become blanks, and a half of a surrogate pair
// that has lost its other half becomes U+FFFD, so that every reader of the
// chat sees the same characters.
QString oneLine(QString text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            text[i] = QLatin1Char(' ');
        } else if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate()) {
            text[i] = kReplacement;
        }
    }
    return text;
}

qsizetype codePointsIn(QStringView text)
{
    qsizetype count = text.size();
    for (const QChar c : text)
        if (c.isLowSurrogate())
            --count;
    return count;
}

} // namespace

QString ChatLog::lineOf(const QString& speaker, const QString& text)
{
    QString line = oneLine(speaker);
    line += kSeparator;
    line += oneLine(text);
    return line;
}

void ChatLog::say(const QString& speaker, const QString& text)
{
    const QString line = lineOf(speaker, text);
    text_ += line;
    text_ += kLineEnd;
    codePoints_ += codePointsIn(line) + kLineEnd.size();
    if (codePoints_ > kCapacity) {
        // Drop whole code points from the front until the capacity is kept.
        qsizetype drop = 0;
        for (qsizetype excess = codePoints_ - kCapacity; excess > 0; --excess)
            drop += text_.at(drop).isHighSurrogate() ? 2 : 1;
        // A cut right after a line end leaves the next line whole.
        frontCut_ = text_.at(drop - 1) != u'\n';
        text_.remove(0, drop);
        codePoints_ = kCapacity;
    }
    emit lineAdded(line);
}

void ChatLog::esp(const QString& sender, const QString& text)
{
    say(kEspPrefix.toString() + sender, text);
}

void ChatLog::clear()
{
    text_.clear();
    codePoints_ = 0;
    frontCut_ = false;
    emit replaced();
}

QString ChatLog::whoSaidIt(const QString& what) const
{
    if (what.isEmpty())
        return {};
    QStringView whole(text_);
    if (frontCut_) {
        const qsizetype end = whole.indexOf(kLineEnd);
        if (end < 0)
            return {};
        whole = whole.mid(end + kLineEnd.size());
    }
    const auto lines = whole.split(kLineEnd);
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        const qsizetype separator = line->indexOf(kSeparator);
        if (separator < 0)
            continue;
        if (line->mid(separator + kSeparator.size()).contains(what))
            return line->left(separator).toString();
    }
    return {};
}

} // namespace bingo::world
