#pragma once

#include <QDialog>
#include <QPointer>

#include <functional>

#include "model/dialogs.h"

class QLineEdit;
class QPushButton;

namespace bingo {

// The setup dialog: shows the stored automark period and lets the player
// change it within 100..2500 ms. Modeless and on top; it deletes itself when
// closed, so that the next "Setup" reads the file again.
class Optns : public QDialog {
    Q_OBJECT

public:
    // applyPeriod sets the automark timer's interval (ms), in either automark state.
    Optns(Dialogs& dialogs, std::function<void(int)> applyPeriod, QWidget* parent = nullptr);

    // The field where the player types the automark period in ms.
    QLineEdit* Text1() const { return text1_; }

    // "Apply": true when the value was accepted (written and applied).
    bool Command3Click();
    // "OK": as "Apply", then closes; a refused value keeps the dialog open.
    void Command4Click();
    // "Cancel": closes; nothing is written or applied.
    void Command5Click();

    // Puts the window, frame included, in the middle of its screen.
    void centreOnScreen();

private:
    Dialogs& dialogs_;
    std::function<void(int)> applyPeriod_;
    QLineEdit* text1_ = nullptr;
};

// What the "Setup" menu item does: opens the dialog, or brings the open one
// forward with what the player has typed kept.
class OptnsOpener {
public:
    OptnsOpener(Dialogs& dialogs, std::function<void(int)> applyPeriod, QWidget* parent = nullptr);

    Optns* open();
    Optns* current() const { return dialog_; } // null while closed

private:
    Dialogs& dialogs_;
    std::function<void(int)> applyPeriod_;
    QPointer<QWidget> parent_;
    QPointer<Optns> dialog_;
};

} // namespace bingo
