#include "world/lineeditor.h"

namespace bingo::world {

namespace {

constexpr char kEnd = '\x04';       // Ctrl+D
constexpr char kBackspace = '\x08'; // Ctrl+H
constexpr char kEraseLine = '\x15'; // Ctrl+U
constexpr char kEraseWord = '\x17'; // Ctrl+W
constexpr char kEscape = '\x1b';
constexpr char kDelete = '\x7f';
constexpr QByteArrayView kToLineStart = "\r\x1b[K"; // to the start of the line, which is cleared

bool isContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

void eraseCharacter(QByteArray& typed)
{
    while (!typed.isEmpty() && isContinuationByte(typed.back()))
        typed.chop(1);
    typed.chop(1);
}

} // namespace

LineEditor::LineEditor(QByteArray prompt)
    : prompt_(std::move(prompt))
{
}

QByteArray LineEditor::promptLine() const
{
    return kToLineStart.toByteArray() + prompt_ + typed_;
}

QByteArray LineEditor::above(const QString& text) const
{
    QByteArray out = kToLineStart.toByteArray();
    out += text.toUtf8();
    out += '\n';
    out += promptLine();
    return out;
}

LineEditor::Step LineEditor::feed(QByteArrayView bytes)
{
    Step step;
    QByteArray completed; // each completed line as the terminal should end up showing it
    QByteArray appended;  // typed since the last redraw, for an echo of just those bytes
    bool redraw = false;
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        if (escape_ == Escape::Started) {
            // ESC [ and ESC O open a sequence; ESC and any other key is that key with Alt, ignored.
            escape_ = byte == '[' || byte == 'O' ? Escape::Sequence : Escape::None;
            continue;
        }
        if (escape_ == Escape::Sequence) {
            if (code >= 0x40 && code <= 0x7E) // the final byte
                escape_ = Escape::None;
            continue;
        }
        if (byte == '\r' || byte == '\n') {
            completed += kToLineStart.toByteArray() + prompt_ + typed_ + '\n';
            step.lines += QString::fromUtf8(typed_);
            typed_.clear();
            appended.clear();
            redraw = false;
        } else if (byte == kDelete || byte == kBackspace) {
            eraseCharacter(typed_);
            redraw = true;
        } else if (byte == kEraseLine) {
            typed_.clear();
            redraw = true;
        } else if (byte == kEraseWord) {
            while (typed_.endsWith(' '))
                typed_.chop(1);
            while (!typed_.isEmpty() && !typed_.endsWith(' '))
                eraseCharacter(typed_);
            redraw = true;
        } else if (byte == kEnd) {
            if (typed_.isEmpty()) {
                step.endOfInput = true;
                break;
            }
        } else if (byte == kEscape) {
            escape_ = Escape::Started;
        } else if (code >= 0x20 && typed_.size() < kMaxTyped) {
            typed_ += byte;
            appended += byte;
        }
    }
    // Completed lines are shown whole; the line still being typed is drawn by
    // whoever runs them, after their output.
    if (!step.lines.isEmpty())
        step.echo = completed;
    else
        step.echo = redraw ? promptLine() : appended;
    return step;
}

} // namespace bingo::world
