#pragma once

#include <string>

namespace bingo {

enum class MessageIcon { None, Information, Critical };
enum class AbortRetryIgnore { Abort, Retry, Ignore };

// A file dialog's settings: title, default extension, filter and initial name.
struct FileDialogSettings {
    std::string title;
    std::string defaultExtension;
    std::string filter;
    std::string initialName;
};

// What an input box asks about: where it stands on the screen, which the box
// opens beside, and a line that says which it is.
struct InputSubject {
    int left = 0; // in screen pixels
    int top = 0;
    int width = 0; // 0: none; the box opens at the top-left of the screen's work area
    int height = 0;
    std::string about; // "For card 3, column O"; empty: none
    bool operator==(const InputSubject&) const = default;
};

// Everything that waits for the player: message boxes, the input box, the
// file dialogs and the beep. Texts are UTF-8; paths are the platform's
// file-name bytes.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A message box with one OK button; an empty title means the program's own.
    virtual void message(const std::string& text, const std::string& title, MessageIcon icon) = 0;
    // A question with Yes and No buttons, No the default: true for Yes.
    virtual bool askYesNo(const std::string& text, const std::string& title) = 0;
    virtual AbortRetryIgnore askAbortRetryIgnore(const std::string& text, const std::string& title) = 0;
    // The typed text, or empty when the player cancels. The box opens beside its subject.
    virtual std::string inputBox(const std::string& prompt, const std::string& title, const InputSubject& subject) = 0;
    // The chosen path; the initial name when the player cancels.
    virtual std::string openFileName(const FileDialogSettings& settings) = 0;
    virtual std::string saveFileName(const FileDialogSettings& settings) = 0;
    virtual void beep() = 0;
};

} // namespace bingo
