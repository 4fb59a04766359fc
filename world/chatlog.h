#pragma once

#include <QObject>
#include <QString>
#include <QStringView>

namespace bingo::world {

// The room's chat as the world client holds it: lines "speaker:  text" that
// end with CR LF, of which only the last kCapacity characters (code points)
// are kept.
class ChatLog : public QObject {
    Q_OBJECT

public:
    static constexpr qsizetype kCapacity = 64000;
    static constexpr QStringView kEspPrefix = u"ESP from "; // nine characters, before an ESP's sender
    static constexpr QStringView kLineEnd = u"\r\n";

    // Adds a line said in the room. Line breaks inside speaker or text become
    // blanks, so that nobody can put a line into someone else's mouth.
    void say(const QString& speaker, const QString& text);
    // Adds an ESP that the player receives: "ESP from <sender>:  <text>".
    void esp(const QString& sender, const QString& text);
    void clear();

    const QString& text() const { return text_; }
    // Whether text() begins inside a line: the capacity cut the line's start away.
    bool cut() const { return frontCut_; }
    // The speaker of the latest line whose said text holds `what`; empty = nobody.
    // A line whose start has been cut away has no known speaker and is skipped.
    QString whoSaidIt(const QString& what) const;

    // The line as the chat shows it, without its CR LF.
    static QString lineOf(const QString& speaker, const QString& text);

signals:
    // A line was added; `line` is the whole line, without its CR LF, however
    // much of it the capacity keeps.
    void lineAdded(const QString& line);
    // The chat was replaced as a whole (emptied); text() holds what it is now.
    void replaced();

private:
    QString text_;
    qsizetype codePoints_ = 0; // in text_
    bool frontCut_ = false;    // the first line lost its start to the capacity
};

} // namespace bingo::world
