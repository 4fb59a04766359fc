#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace bingo::world {

// The command line a person types at a terminal that does not echo nor edit
// (non-canonical mode), so that lines of the room can be printed above it
// without losing what was typed. It keeps the typed bytes and says what to
// write to the terminal; it never touches the terminal itself.
class LineEditor {
public:
    static constexpr qsizetype kMaxTyped = 4096; // bytes of one command line; more are not taken

    explicit LineEditor(QByteArray prompt);

    struct Step {
        QByteArray echo;         // for the terminal: what was typed, or the line drawn anew
        QStringList lines;       // command lines completed by Enter, in order; after their
                                 // output, promptLine() shows what is typed of the next one
        bool endOfInput = false; // Ctrl+D on an empty line, after the lines; the rest is not read
    };

    // Takes bytes as the terminal sends them: text in UTF-8, Enter, Backspace,
    // Ctrl+U (erase the line), Ctrl+W (erase a word), Ctrl+D; escape sequences
    // (arrow keys and the like) and other control keys are ignored.
    Step feed(QByteArrayView bytes);

    // `text` on lines of its own above the command line, which is drawn again below it.
    QByteArray above(const QString& text) const;
    // The prompt and what is typed so far, from the start of the terminal's line.
    QByteArray promptLine() const;
    const QByteArray& typed() const { return typed_; } // UTF-8, since the last completed line

private:
    enum class Escape { None, Started, Sequence };

    QByteArray prompt_;
    QByteArray typed_;
    Escape escape_ = Escape::None;
};

} // namespace bingo::world
