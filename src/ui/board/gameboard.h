#pragma once

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

#include "board/boardpresenter.h"
#include "ui/desktop/desktopnotifier.h"
#include "ui/desktop/windowplacement.h"

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QScrollArea;
class QPushButton;

namespace bingo {

class BoardPreferences;
class GamePanel;
class NumberBoard;
class PatternView;
class StandingsGrid;

// What the board does beyond showing; an unset one does nothing.
struct GameBoardActions {
    std::function<void()> nextGame;       // Next Game: the cards ready for the host's new game
    std::function<void()> beep;           // a short sound
    // The host's verdict on a claim, heard whether the board is open or not.
    std::function<void(Verdict::Kind)> verdictSound;
    // A desktop notification; true when it went out.
    std::function<bool(const QString& summary, const QString& body, DesktopNotifier::Urgency urgency)> notify;
    // Whether a window of the program (the card's, the board) is the active window; by default asks Qt.
    std::function<bool()> programActive;
    std::function<void(bool open)> openChanged; // the board was opened or closed
    // Tells assistive tools at once of what the player should hear, open or closed.
    std::function<void(const QString& text)> announce;
};

// The "Game Board" window beside the card: the game under way and what to do
// next, the selected games' pictures, every registered card's numbers to go,
// the numbers called in this game and the host's last words with the
// player's claims, the host's verdict on the latest claim. It shows the
// presenter's state and sounds its alerts while it is open (a verdict even
// while closed); it changes nothing but through its actions. Open or closed,
// where it stands and its switches are kept in the preferences.
// The board owns whether it is open: it alone opens and closes itself
// (setOpen) and keeps that in its preferences; the card's Options › Game
// Board only shows it (through openChanged) and asks it to come forward
// (goTo). Ctrl+G on the board and Escape close it.
// It opens clear of the card (see placeBoard), in a compact form where the
// card's screen has no room for the full one; its size is the player's or
// its placement's, never changed by what it shows.
class GameBoard : public QWidget {
    Q_OBJECT

public:
    GameBoard(BoardPresenter& presenter, BoardPreferences& preferences, GameBoardActions actions,
              QWidget* parent = nullptr);
    ~GameBoard() override;

    // Recomputes the presenter's state; while open, shows it and sounds what it tells of.
    void refresh();
    // What the board tells of wherever the player is, open, closed or not yet
    // made: the host's verdict as a sound, every alert to assistive tools.
    static void tellEverywhere(const std::vector<BoardAlert>& alerts, const BoardPreferences& preferences,
                               const GameBoardActions& actions);
    // Opens or closes the board as the player asks, and remembers it.
    void setOpen(bool open);
    // The card's Ctrl+G: opens the board, or brings an open one forward, and gives it the focus.
    void goTo();
    // Opens the board at start-up when it was open at the end of the last run.
    void restore();
    // The window the board opens beside, on that window's screen, when it has
    // no remembered place wholly on a screen there is now clear of that window.
    // Grown or moved over the open board, that window sends it aside again.
    void setAnchor(QWidget* anchor);
    // The form the board shows: it follows the board's width.
    BoardForm form() const { return form_; }
    // A word about the platform shown at the top of the board; empty: none.
    void setPlatformNote(const QString& note);

    PatternView* picture(Selector which) const;
    NumberBoard* numberBoard() const { return numbers_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A form's sizes, without the window's frame: as it lays itself out, and the least it fits.
    struct FormSizes {
        QSize natural;
        QSize minimum;
    };
    void display(const BoardState& state);
    // The host's words and the player's claims, changed only where they changed.
    void showWords(const std::vector<TimedLine>& words);
    void sound(const std::vector<BoardAlert>& alerts);
    // After a change to the preferences: a line on the board while they cannot be written.
    void showPreferencesWritten();
    // Shows the board made afresh, where place() puts it, and sounds what it tells of.
    void openNow();
    void place();
    // Places the board clear of the card, at `preferred` size when there is room for it.
    void placeBesideCard(const QSize& preferred);
    // Rearranges the board's parts for the form; none is added or taken away.
    void setForm(BoardForm form);
    // The form the board's width calls for, and that form's least size as the window's.
    void followWidth();
    // The sizes of a form with what the board shows now, and room for the lines it may yet show.
    FormSizes measure(BoardForm form);
    // Measures both forms afresh.
    void updateSizes();
    void showVerdict(const Verdict& verdict);
    // The board's own Ctrl+G and Escape: closed, the focus goes back to the card.
    void closeFromInside();

    QPointer<QWidget> anchor_;
    BoardForm form_ = BoardForm::Full;
    FormSizes full_;    // the sizes of each form, as last measured; empty until placed
    FormSizes compact_;
    QBoxLayout* middle_ = nullptr;   // the pictures and standings, then the calls and words
    QBoxLayout* switches_ = nullptr; // what the switches are for, then the switches
    QScrollArea* standingsArea_ = nullptr; // the standings, which scroll when they outgrow it
    BoardPresenter& presenter_;
    BoardPreferences& preferences_;
    GameBoardActions actions_;
    QLabel* platformNote_ = nullptr;
    QLabel* notice_ = nullptr;
    QLabel* advice_ = nullptr;
    QPushButton* nextGame_ = nullptr;
    QLabel* verdict_ = nullptr;
    std::array<GamePanel*, 2> panels_{}; // by Selector
    StandingsGrid* standings_ = nullptr;
    QLabel* calls_ = nullptr;
    QLabel* notKept_ = nullptr;
    NumberBoard* numbers_ = nullptr;
    QListWidget* words_ = nullptr;
    QCheckBox* sound_ = nullptr;
    QCheckBox* notifications_ = nullptr;
    QCheckBox* startGames_ = nullptr;
    QComboBox* callsSpoken_ = nullptr;
};

} // namespace bingo
