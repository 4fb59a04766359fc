#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

#include "model/dialogs.h"

namespace bingo {

// The dialogs as Qt shows them: message boxes, the input box, the file
// dialogs and the beep. Texts cross as UTF-8, paths as local file-name bytes;
// every text is shown as plain text, never as markup.
class QtDialogs : public Dialogs {
public:
    // parent: the window the dialogs belong to; it may be set later, once it exists.
    explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    // The program's beep, which plays on every platform; the platform's own until set.
    void setBeep(std::function<void()> beep) { beep_ = std::move(beep); }

    void message(const std::string& text, const std::string& title, MessageIcon icon) override;
    bool askYesNo(const std::string& text, const std::string& title) override;
    AbortRetryIgnore askAbortRetryIgnore(const std::string& text, const std::string& title) override;
    // The box beside its subject on the subject's screen, its `about` under the
    // prompt and as the box's accessible description.
    std::string inputBox(const std::string& prompt, const std::string& title, const InputSubject& subject) override;
    std::string openFileName(const FileDialogSettings& settings) override;
    std::string saveFileName(const FileDialogSettings& settings) override;
    void beep() override;

    // The filter text the file dialog gets: a filter given as a bare
    // description ("Qiv") lists the files with the default extension.
    static QString nameFilter(const FileDialogSettings& settings);

private:
    std::string fileName(const FileDialogSettings& settings, bool save);

    QPointer<QWidget> parent_;
    std::function<void()> beep_;
};

} // namespace bingo
