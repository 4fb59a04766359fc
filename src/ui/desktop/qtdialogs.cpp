#include "ui/desktop/qtdialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "ui/desktop/windowplacement.h"

namespace bingo {

namespace {

constexpr int kGapBesideSubject = 4;

QString fromCard(const std::string& text) { return QString::fromUtf8(text); }

QMessageBox::Icon qtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QString titleOrProgram(const std::string& title)
{
    return title.empty() ? QApplication::applicationName() : fromCard(title);
}

// A box's text may carry an avatar's name or the chat itself: it is shown as
// typed, never read as markup (no image loaded, no link to follow). The
// windows it may answer (the main window, the setup dialog) stay on top of
// others; so must the box, or it could open behind them.
void showAsText(QMessageBox& box)
{
    box.setTextFormat(Qt::PlainText);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
}

// Gives the focus back where it was once a box closes. Left to the window, it
// could land on the first control in the Tab order, the BINGO button, where
// the Enter that closed the box by habit would claim.
// Only a control of the window the box belongs to is given it back.
class FocusKept {
public:
    explicit FocusKept(const QWidget* owner)
    {
        QWidget* focus = QApplication::focusWidget();
        if (owner && focus && focus->window() == owner->window())
            focus_ = focus;
    }
    ~FocusKept()
    {
        if (focus_ && focus_->isVisible() && focus_->focusPolicy() != Qt::NoFocus)
            focus_->setFocus(Qt::OtherFocusReason);
    }
    FocusKept(const FocusKept&) = delete;
    FocusKept& operator=(const FocusKept&) = delete;

private:
    QPointer<QWidget> focus_;
};

} // namespace

void QtDialogs::message(const std::string& text, const std::string& title, MessageIcon icon)
{
    const FocusKept focus(parent_);
    QMessageBox box(qtIcon(icon), titleOrProgram(title), fromCard(text), QMessageBox::Ok, parent_);
    showAsText(box);
    box.exec();
}

bool QtDialogs::askYesNo(const std::string& text, const std::string& title)
{
    const FocusKept focus(parent_);
    QMessageBox box(QMessageBox::Question, titleOrProgram(title), fromCard(text), QMessageBox::Yes | QMessageBox::No,
                    parent_);
    // A key pressed by habit (Enter) keeps things as they are.
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    showAsText(box);
    return box.exec() == QMessageBox::Yes;
}

AbortRetryIgnore QtDialogs::askAbortRetryIgnore(const std::string& text, const std::string& title)
{
    const FocusKept focus(parent_);
    QMessageBox box(QMessageBox::Critical, titleOrProgram(title), fromCard(text),
                    QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore, parent_);
    showAsText(box);
    // It may come up before any window of the program is shown: bring it forward.
    box.show();
    box.raise();
    box.activateWindow();
    box.exec();
    const auto answer = box.standardButton(box.clickedButton());
    if (answer == QMessageBox::Retry)
        return AbortRetryIgnore::Retry;
    if (answer == QMessageBox::Ignore)
        return AbortRetryIgnore::Ignore;
    return AbortRetryIgnore::Abort; // also when the box was closed by Escape
}

std::string QtDialogs::inputBox(const std::string& prompt, const std::string& title, const InputSubject& subject)
{
    const FocusKept focus(parent_);
    QInputDialog dialog(parent_);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(titleOrProgram(title));
    dialog.setLabelText(fromCard(prompt));
    for (QLabel* label : dialog.findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    dialog.setTextValue(QString());
    dialog.adjustSize(); // lays the box out: the prompt, the field, the buttons
    if (!subject.about.empty()) {
        const QString about = fromCard(subject.about);
        dialog.setAccessibleDescription(about);
        if (auto* column = qobject_cast<QVBoxLayout*>(dialog.layout())) {
            auto* line = new QLabel(about, &dialog);
            line->setObjectName(QStringLiteral("inputAbout"));
            line->setTextFormat(Qt::PlainText);
            column->insertWidget(1, line);
            dialog.adjustSize();
        }
    }
    const QRect beside(subject.left, subject.top, subject.width, subject.height);
    const QScreen* screen = subject.width > 0 ? QGuiApplication::screenAt(beside.center()) : nullptr;
    if (!screen)
        screen = parent_ ? parent_->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    if (subject.width > 0) {
        // Beside the cell, on its screen. Not shown yet, the box has no frame
        // of its own: its window's stands in for it.
        const QWidget* framed = parent_ ? parent_->window() : nullptr;
        const QSize margins = framed ? framed->frameGeometry().size() - framed->geometry().size() : QSize();
        dialog.move(placeBeside(beside, dialog.size() + margins, area, kGapBesideSubject));
    } else {
        // The top-left corner of the screen's area that panels leave free, so
        // that a panel at the top or left cannot cover the box.
        dialog.move(area.topLeft());
    }
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.textValue().toUtf8().toStdString();
}

QString QtDialogs::nameFilter(const FileDialogSettings& settings)
{
    const QString filter = fromCard(settings.filter);
    if (filter.contains(QLatin1Char('(')) || settings.defaultExtension.empty())
        return filter;
    return QStringLiteral("%1 (*.%2)").arg(filter, fromCard(settings.defaultExtension));
}

std::string QtDialogs::fileName(const FileDialogSettings& settings, bool save)
{
    const FocusKept focus(parent_);
    QFileDialog dialog(parent_, fromCard(settings.title));
    // Qt's own dialog everywhere, so that the filter and the default extension behave alike.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(fromCard(settings.defaultExtension));
    dialog.setNameFilter(nameFilter(settings));
    const QString initial = QFile::decodeName(QByteArray::fromStdString(settings.initialName));
    // A pattern such as "*.Qiv" only says which files to list, and the filter does that.
    if (!initial.isEmpty() && !initial.contains(QLatin1Char('*')) && !initial.contains(QLatin1Char('?')))
        dialog.selectFile(initial);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return settings.initialName;
    return QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
}

std::string QtDialogs::openFileName(const FileDialogSettings& settings) { return fileName(settings, false); }

std::string QtDialogs::saveFileName(const FileDialogSettings& settings) { return fileName(settings, true); }

void QtDialogs::beep()
{
    if (beep_)
        beep_();
    else
        QApplication::beep();
}

} // namespace bingo
