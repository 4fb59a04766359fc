#include "world/chatlog.h"

#include <QList>

namespace bingo::world {

namespace {

QString oneLine(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

constexpr QStringView kLineEnd = u"\r\n";
constexpr QStringView kSeparator = u":  ";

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
    if (text_.size() > kCapacity) {
        qsizetype drop = text_.size() - kCapacity;
        // Never keep half of a surrogate pair.
        if (text_.at(drop).isLowSurrogate())
            ++drop;
        text_.remove(0, drop);
        frontCut_ = true;
    }
    if (listener_)
        listener_(line);
}

void ChatLog::esp(const QString& sender, const QString& text)
{
    say(kEspPrefix.toString() + sender, text);
}

void ChatLog::clear()
{
    text_.clear();
    frontCut_ = false;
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
