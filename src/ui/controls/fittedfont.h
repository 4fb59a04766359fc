#pragma once

#include <QFont>
#include <QSize>
#include <QStringList>

class QWidget;

namespace bingo {

// Controls keep the size and place they were drawn with, whatever faces this
// machine has; a caption that the resolved face draws wider or taller than
// its control gets a smaller font instead.

// The largest font, no larger than `font`, in which each caption fits in
// `room` when drawn with `flags` (Qt::TextWordWrap for a paragraph).
QFont fittedFont(const QFont& font, const QStringList& captions, QSize room, int flags = 0);

// The part of a control its caption is drawn in: a label's contents, a
// button's label area, a group box's frame width, the text area of a text
// field or an editable selector. For a tall button, the room of one letter.
QSize captionRoom(const QWidget* control);

// Gives the control `font`, shrunk where needed so that every caption it
// may show fits its room: all of them at one size, so that the text does
// not jump between sizes when the caption changes. A word-wrapped label
// counts as a paragraph.
void fitCaptions(QWidget* control, const QFont& font, const QStringList& captions);

} // namespace bingo
