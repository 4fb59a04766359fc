#include "ui/setup/optns.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <string>
#include <utility>
#include <vector>

#include "storage/settingsfile.h"
#include "storage/textfile.h"
#include "ui/controls/fittedfont.h"
#include "ui/controls/twips.h"
#include "ui/controls/windowfonts.h"

namespace bingo {
namespace {


enum class Look { Plain, RedCentred, Bold, BoldItalic };

// The dialog's controls in twips: left, top, width, height. Those inside
// Frame1 are placed relative to it.
struct Control {
    const char* name;
    const char* caption;
    int left, top, width, height;
    Look look = Look::Plain;
};

const Control kFrame1 = {"Frame1", "Connection Speed", 0, 0, 4095, 2535};

const Control kFrameLabels[] = {
    {"Label1", "The connection speed to WA is the time interval for checking and marking numbers.", 120, 360, 3855, 495},
    {"Label3", "Setup Period:", 120, 960, 1035, 255},
    {"Label2", "milliseconds", 1800, 960, 1095, 255},
    {"Label4",
     "The lower the setup period, the faster the checking and marking numbers.  Because of this your PC's speed "
     "will affect overall performance. If you are having difficulties with the card, try a higher Setup Period.",
     120, 1440, 3855, 975, Look::RedCentred},
};

const Control kText1 = {"Text1", "", 1200, 960, 495, 285};

const Control kSideLabels[] = {
    {"Label5", "Recommended Speed:", 4200, 0, 1695, 255, Look::Bold},
    {"Label6", "Hi-Spec PC:", 4200, 480, 1695, 255, Look::BoldItalic},
    {"Label9", "Between 100 and 700", 4320, 720, 1575, 255},
    {"Label7", "Medium-Spec PC:", 4200, 1080, 1695, 255, Look::BoldItalic},
    {"Label10", "Between 701 and 1300", 4320, 1320, 1575, 255},
    {"Label8", "Lower-Spec PC:", 4200, 1680, 1695, 255, Look::BoldItalic},
    {"Label11", "Between 1301 and 2500", 4320, 1920, 1575, 255},
};

const Control kCommand4 = {"Command4", "OK", 2280, 2640, 1215, 375};
const Control kCommand5 = {"Command5", "Cancel", 3480, 2640, 1215, 375};
const Control kCommand3 = {"Command3", "Apply", 4680, 2640, 1215, 375};

constexpr int kClientWidth = 5970;
constexpr double kDialogPoints = 8.25;
constexpr int kClientHeight = 3105;


void place(QWidget* widget, const Control& c)
{
    widget->setObjectName(QLatin1String(c.name));
    widget->setGeometry(px(c.left), px(c.top), px(c.width), px(c.height));
}

QFont lookFont(QFont font, Look look)
{
    font.setBold(look == Look::Bold || look == Look::BoldItalic);
    font.setItalic(look == Look::BoldItalic);
    return font;
}

QLabel* addLabel(QWidget* parent, const Control& c)
{
    auto* label = new QLabel(QString::fromLatin1(c.caption), parent);
    place(label, c);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (c.look == Look::RedCentred) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor(255, 0, 0));
        label->setPalette(palette);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    fitCaptions(label, lookFont(label->font(), c.look), {label->text()});
    return label;
}

QPushButton* addButton(QWidget* parent, const Control& c, bool isDefault = false)
{
    auto* button = new QPushButton(QString::fromLatin1(c.caption), parent);
    place(button, c);
    button->setDefault(isDefault); // a default button may draw a frame of its own
    fitCaptions(button, button->font(), {button->text()});
    return button;
}

} // namespace

Optns::Optns(Dialogs& dialogs, std::function<void(int)> applyPeriod, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      dialogs_(dialogs),
      applyPeriod_(std::move(applyPeriod))
{
    setWindowTitle(QStringLiteral("Bingo Qiv (Card) Setup"));
    // The face and size the dialog was drawn with, as the main window's panel.
    setFont(sansFont(kDialogPoints));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    // Created in tab order: the period field first, so that it has the focus.
    auto* frame1 = new QGroupBox(QString::fromLatin1(kFrame1.caption), this);
    place(frame1, kFrame1);
    const QFont labelFont = frame1->font();
    for (const auto& c : kFrameLabels)
        addLabel(frame1, c);
    text1_ = new QLineEdit(frame1);
    place(text1_, kText1);
    // The widest period the dialog takes.
    fitCaptions(text1_, labelFont, {QStringLiteral("2500")});
    // No file yet (or none readable): the default the timer runs with.
    text1_->setText(QString::fromLatin1(readStoredPeriodText().value_or(kDefaultPeriodText)));
    text1_->setFocus();
    // Last, once its labels and field hold fonts of their own: only the title fits the frame.
    fitCaptions(frame1, labelFont, {frame1->title()});

    auto* command4 = addButton(this, kCommand4, true);
    auto* command5 = addButton(this, kCommand5);
    auto* command3 = addButton(this, kCommand3);
    std::vector<std::pair<QLabel*, Look>> sideLabels;
    for (const auto& c : kSideLabels)
        sideLabels.emplace_back(addLabel(this, c), c.look);
    // The side labels of one look read as a list: one size for all of them.
    for (const Look look : {Look::Plain, Look::BoldItalic}) {
        QStringList captions;
        for (const auto& [label, itsLook] : sideLabels)
            if (itsLook == look)
                captions << label->text();
        for (const auto& [label, itsLook] : sideLabels)
            if (itsLook == look)
                fitCaptions(label, lookFont(font(), look), captions);
    }
    connect(command4, &QPushButton::clicked, this, [this] { Command4Click(); });
    connect(command5, &QPushButton::clicked, this, [this] { Command5Click(); });
    connect(command3, &QPushButton::clicked, this, [this] { Command3Click(); });

    setFixedSize(px(kClientWidth), px(kClientHeight));
    centreOnScreen();
}

void Optns::centreOnScreen()
{
    // The frame's size is known once the window exists; before that the
    // client area stands in for it.
    const QRect area = screen()->availableGeometry();
    move(area.center() - QRect(QPoint(), frameGeometry().size()).center());
}

bool Optns::Command3Click()
{
    const std::string typed = text1_->text().toLatin1().toStdString();
    const auto period = acceptedPeriod(typed);
    if (!period) {
        dialogs_.message(kInvalidPeriodText, kValueErrorTitle, MessageIcon::Critical);
        text1_->clear();
        text1_->setFocus();
        return false;
    }
    // The text is stored as typed; the timer takes the rounded whole number.
    const bool written = writeStoredPeriodText(typed);
    if (applyPeriod_)
        applyPeriod_(*period);
    if (!written)
        dialogs_.message(kSettingsNotSavedText, kFileErrorTitle, MessageIcon::Critical);
    return true;
}

void Optns::Command4Click()
{
    if (Command3Click())
        accept();
}

void Optns::Command5Click() { reject(); }

OptnsOpener::OptnsOpener(Dialogs& dialogs, std::function<void(int)> applyPeriod, QWidget* parent)
    : dialogs_(dialogs), applyPeriod_(std::move(applyPeriod)), parent_(parent)
{
}

Optns* OptnsOpener::open()
{
    if (!dialog_) {
        dialog_ = new Optns(dialogs_, applyPeriod_, parent_);
        dialog_->show();
        dialog_->centreOnScreen(); // now with its frame, before it is first painted
    }
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
    return dialog_;
}

} // namespace bingo
