/*
 * Builds one game's panel as a single column: a bold word-wrapped title, the picture, a row of
 * "<", a position label and ">", then a rule line and a caption line. Clicks on the arrows only
 * call the given `step` with -1 or +1; the panel changes nothing itself and waits for the next
 * `display`. `display` fills every part from one PatternPicture, shows the arrow row only when
 * more than one arrangement is listed, hides an empty rule or caption, and gives the picture one
 * joined spoken name and a name for each cell.
 */
#include "ui/board/gamepanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>

#include "ui/board/boardlabels.h"
#include "ui/board/patternview.h"

namespace bingo {

namespace {

constexpr int kPanelWidth = 190; // the longest title, "Jackpot: no game selected", on one line

} // namespace

GamePanel::GamePanel(const char* prefix, std::function<void(int by)> step, QWidget* parent) : QWidget(parent)
{
    const QString name = QString::fromLatin1(prefix);
    auto* layout = new QVBoxLayout(this);
    // The 8-pixel right margin keeps neighbouring panels apart, and it is added back into the
    // fixed width at the end of the constructor.
    layout->setContentsMargins(0, 0, 8, 0);
    title_ = boardLabel(this, "", true);
    title_->setObjectName(name + QStringLiteral("Title"));
    title_->setWordWrap(true);
    layout->addWidget(title_);
    picture_ = new PatternView(this);
    picture_->setObjectName(name + QStringLiteral("Picture"));
    layout->addWidget(picture_);

    auto* stepper = new QHBoxLayout;
    previous_ = new QPushButton(QStringLiteral("<"), this);
    previous_->setObjectName(name + QStringLiteral("Previous"));
    previous_->setAccessibleName(QStringLiteral("Previous arrangement"));
    next_ = new QPushButton(QStringLiteral(">"), this);
    next_->setObjectName(name + QStringLiteral("Next"));
    next_->setAccessibleName(QStringLiteral("Next arrangement"));
    // Both arrows get the width of "<<" plus 16, so "<" and ">" match and the position label,
    // stretched by factor 1, takes the rest of the row.
    for (QPushButton* b : {previous_, next_})
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("<<")) + 16);
    position_ = boardLabel(this, "");
    position_->setObjectName(name + QStringLiteral("Position"));
    position_->setAlignment(Qt::AlignCenter);
    stepper->addWidget(previous_);
    stepper->addWidget(position_, 1);
    stepper->addWidget(next_);
    layout->addLayout(stepper);
    connect(previous_, &QPushButton::clicked, this, [step] { step(-1); });
    connect(next_, &QPushButton::clicked, this, [step] { step(1); });

    rule_ = boardLabel(this, "");
    rule_->setObjectName(name + QStringLiteral("Rule"));
    rule_->setWordWrap(true);
    layout->addWidget(rule_);
    caption_ = boardLabel(this, "");
    caption_->setObjectName(name + QStringLiteral("Caption"));
    caption_->setWordWrap(true);
    layout->addWidget(caption_);
    layout->addStretch(1);
    // The width is fixed at the larger of kPanelWidth and the picture's own fixed width, which
    // grows with its font, plus the margin; a picture 111 wide gives 190 + 8 = 198.
    setFixedWidth(std::max(kPanelWidth, picture_->width()) + layout->contentsMargins().right());
}

void GamePanel::display(const PatternPicture& picture)
{
    title_->setText(fromCard(picture.title));
    picture_->setPicture(picture.shown, picture.marked);
    QStringList cellNames;
    for (const std::string& name : picture.cellNames)
        cellNames << fromCard(name);
    // A count of 0 means the game lists no arrangements, so the position label is left empty.
    const bool listed = picture.count > 0;
    // The index is 0-based and is shown 1-based: index 2 of 12 reads "3 of 12".
    position_->setText(listed ? QStringLiteral("%1 of %2").arg(picture.index + 1).arg(picture.count) : QString());
    // Said whole where the keyboard reaches the picture: the game, which of
    // its arrangements, its rule, how far the card is.
    QStringList spoken{fromCard(picture.title)};
    // This reuses the position label's text, so it must come after setText above; with one
    // arrangement the position is not spoken.
    if (picture.count > 1)
        spoken << QStringLiteral("arrangement ") + position_->text();
    for (const std::string* part : {&picture.rule, &picture.caption})
        if (!part->empty())
            spoken << fromCard(*part);
    picture_->setSpoken(spoken.join(QStringLiteral(". ")), cellNames);
    // The arrow row hides unless more than one arrangement is listed; with a count of 1 the text
    // "1 of 1" is set but never seen.
    for (QWidget* w : std::initializer_list<QWidget*>{previous_, position_, next_})
        w->setVisible(picture.count > 1);
    rule_->setText(fromCard(picture.rule));
    rule_->setVisible(!picture.rule.empty());
    caption_->setText(fromCard(picture.caption));
    caption_->setVisible(!picture.caption.empty());
}

// Only these three take Tab; the title, position, rule and caption are labels the keyboard does
// not stop on.
std::vector<QWidget*> GamePanel::tabStops() const { return {picture_, previous_, next_}; }

} // namespace bingo
