#pragma once

#include <functional>
#include <memory>

#include <QString>

#include "app/cardservices.h"
#include "app/nextgame.h"
#include "app/playerflow.h"
#include "board/boardpresenter.h"
#include "link/diagnostics.h"
#include "link/chatwatch.h"
#include "link/worldsapiclient.h"
#include "ui/board/boardpreferences.h"
#include "ui/card/cardsize.h"
#include "ui/desktop/desktopnotifier.h"
#include "ui/card/form1.h"
#include "ui/board/gameboard.h"
#include "ui/desktop/soundplayer.h"

namespace bingo {

class AutomarkTimer;
class Clock;
class Dialogs;
class OptnsOpener;

// The whole program: the card model joined to its window, the world link,
// the host services and the files. `end` stops the program at once.
class BingoQivCard {
public:
    // `sounds` makes the player of the program's sounds; by default the desktop's.
    BingoQivCard(const QString& endpoint, Dialogs& dialogs, Clock& clock, AutomarkTimer& timer,
                 std::function<void()> end, LinkTimerFactory linkTimers = qtLinkTimers(),
                 std::function<std::unique_ptr<SoundPlayer>()> sounds = {});
    ~BingoQivCard();

    // Runs the start-up sequence; false when the program ends without a window.
    bool start();
    // The environment variable in which the practice launcher names the practice world's log.
    static constexpr const char* kPracticeLogVariable = "BINGOQIV_PRACTICE_LOG";

    // Says on the board, for this run, that the platform keeps no window on top.
    void tellNoAlwaysOnTop();
    // Plays one of the program's sounds; the first one makes the player.
    void play(Sound sound);

    Form1& window() { return window_; }
    CardModel& model() { return services_.model; }
    // The chat as the world side pushes it, which automark reads.
    const ChatWatch& chatWatch() const { return watch_; }
    // True while a flow the player started is under way.
    bool busy() const { return flow_.busy(); }
    // The game board window, open or not; made the first time it is asked for.
    GameBoard& gameBoard();
    const BoardPresenter& boardPresenter() const { return board_; }

private:
    Form1Actions actions();
    GameBoardActions boardActions();
    void endNow();
    // What Next Game does on the chat the board read, then the board's refresh.
    void boardRefresh();
    // What Next Game does on the chat read: with "Start each new game for me", only outside the player's flows.
    void nextGameOnChat();
    // The presenter's state made afresh: shown on the board if there is one, its alerts told.
    void refreshBoard();
    // A send the world side did not confirm: a lost claim must not go unnoticed,
    // and one that may have arrived must not be sent twice.
    void sendFailed(const QJsonObject& request, CallFailure failure);

    Dialogs& dialogs_;
    AutomarkTimer& timer_;
    std::function<void()> end_;
    std::function<std::unique_ptr<SoundPlayer>()> makeSounds_;
    WorldsApiClient world_;
    ChatWatch watch_;
    PlayerFlow flow_;
    CardServices services_;
    Diagnostics diagnostics_;
    std::unique_ptr<OptnsOpener> setup_;
    BoardPresenter board_;
    int boardListener_ = 0;
    BoardPreferences boardPreferences_;
    CardPreferences cardPreferences_;
    NextGame nextGame_;
    std::unique_ptr<SoundPlayer> sounds_; // made when the first sound plays
    DesktopNotifier notifier_;
    Form1 window_;
    // Made when the player first opens it: a closed board only tells its
    // alerts, which needs no window, and a player who never opens it never
    // pays for its window at start-up.
    std::unique_ptr<GameBoard> gameBoard_;
    QString platformNote_; // shown on the board once it is made
    GameBoardActions boardActions_;
};

} // namespace bingo
