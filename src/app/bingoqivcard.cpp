#include "app/bingoqivcard.h"

#include <QApplication>
#include <QFontInfo>
#include <QTime>
#include <QTimer>

#include "app/cardsetmenu.h"
#include "app/platformchoice.h"
#include "app/startup.h"
#include "app/startupperiod.h"
#include "chat/shownnames.h"
#include "link/foreignsocket.h"
#include "link/worldtext.h"
#include "model/spokentexts.h"
#include "storage/settingsfile.h"
#include "storage/textfile.h"
#include "ui/setup/optns.h"

namespace bingo {

BingoQivCard::BingoQivCard(const QString& endpoint, Dialogs& dialogs, Clock& clock, AutomarkTimer& timer,
                           std::function<void()> end, LinkTimerFactory linkTimers,
                           std::function<std::unique_ptr<SoundPlayer>()> sounds)
    : dialogs_(dialogs),
      timer_(timer),
      end_(std::move(end)),
      makeSounds_(std::move(sounds)),
      world_(endpoint, linkTimers),
      watch_(endpoint, linkTimers),
      flow_(world_),
      services_(WorldLinks{world_, world_, world_.linkName(), world_, world_, flow_, &watch_}, clock, timer, dialogs),
      diagnostics_(flow_, world_, dialogs),
      board_(
          services_.model, [] { return QTime::currentTime().msecsSinceStartOfDay() / 1000; },
          [this] {
              // After the event under way (an automark pass, a click) is done.
              QTimer::singleShot(0, &window_, [this] { boardRefresh(); });
          }),
      boardPreferences_(BoardPreferences::defaultPath()),
      cardPreferences_(CardPreferences::defaultPath()),
      nextGame_(services_.model, services_.cardRegistration, services_.automark, board_, dialogs,
                [this](const std::string& words) { window_.announce(QString::fromStdString(words)); }),
      window_(services_.model, dialogs, actions(), nullptr, linkTimers)
{
    // A save killed midway (a crash, a power cut) leaves its temporary file beside ours.
    for (const QString& path : {settingsFilePath(), BoardPreferences::defaultPath(), CardPreferences::defaultPath()})
        removeLeftoverSaves(path);
    // The very first start keeps the size nearest the desktop's font, which the
    // toolkit knows only now that it runs; the card shows at it from the next start.
    if (!cardPreferences_.size())
        cardPreferences_.setSize(cardSizeForFont(QFontInfo(QApplication::font()).pointSizeF()));
    window_.setCardSize(cardPreferences_.size().value_or(kCardSizes.front()));
    window_.setPracticeLog(qEnvironmentVariable(kPracticeLogVariable));
    world_.onSendFailed([this](const QJsonObject& request, CallFailure failure) { sendFailed(request, failure); });
    world_.onQueryFailed([this] { watch_.worldCallFailed(); });
    setup_ = std::make_unique<OptnsOpener>(dialogs, [this](int period) { services_.automark.setPeriod(period); }, &window_);
    // The board reads the chat automark reads: pushed by the world side, or polled by automark.
    boardListener_ = watch_.addChatListener([this](std::string_view chat) { board_.chatRead(chat); });
    services_.automark.onPolledChat([this](std::string_view chat) { board_.chatRead(chat); });
    boardActions_ = boardActions();
    flow_.onIdle([this] { nextGameOnChat(); });
    refreshBoard();
}

BingoQivCard::~BingoQivCard()
{
    watch_.removeChatListener(boardListener_);
    services_.automark.onPolledChat({});
}

GameBoard& BingoQivCard::gameBoard()
{
    if (!gameBoard_) {
        gameBoard_ = std::make_unique<GameBoard>(board_, boardPreferences_, boardActions_);
        gameBoard_->setAnchor(&window_);
        gameBoard_->setPlatformNote(platformNote_);
        gameBoard_->refresh();
    }
    return *gameBoard_;
}

void BingoQivCard::refreshBoard()
{
    if (gameBoard_)
        gameBoard_->refresh();
    else
        GameBoard::tellEverywhere(board_.refresh(), boardPreferences_, boardActions_);
}

void BingoQivCard::boardRefresh()
{
    // The card's own picks first, so that the board never flags a pick the card is about to change.
    nextGameOnChat();
    refreshBoard();
}

void BingoQivCard::nextGameOnChat()
{
    // Never in the middle of a flow the player started: it waits for the flow's end.
    nextGame_.chatRead(boardPreferences_.startGames() && !flow_.busy());
}

void BingoQivCard::play(Sound sound)
{
    // Made on first use, so that start-up never waits for the sound system.
    if (!sounds_)
        sounds_ = makeSounds_ ? makeSounds_() : eventSounds(platformBeep);
    sounds_->play(sound);
}

void BingoQivCard::sendFailed(const QJsonObject& request, CallFailure failure)
{
    const QString message = request.value(QStringLiteral("message")).toString();
    const bool bingo = message == QLatin1String(kBingoEsp);
    if (!bingo && message != QLatin1String(kJackpotEsp))
        return;
    const std::string claim = "The claim" + cardText(message);
    const std::string host = isolatedName(cardText(request.value(QStringLiteral("avatar")).toString()));
    std::string title, text;
    if (failure == CallFailure::Unanswered) {
        // It left whole: the host may have it already, and a second claim would count twice.
        title = "Bingo Qiv - Claim Not Confirmed";
        text = claim + "went to the world client for " + host +
               ", but the world client did not confirm it: it may have reached the host. "
               "The host's words in the room will tell whether it did.";
    } else {
        title = "Bingo Qiv - Claim Not Sent";
        text = claim + "could not be sent to " + host + ": the world client did not take it. Press " +
               (bingo ? "BINGO" : "JACKPOT") + " to send it again.";
    }
    // Shown from the event loop, not from inside the socket's handler.
    QTimer::singleShot(0, &window_, [this, text, title] { dialogs_.message(text, title, MessageIcon::Critical); });
}

void BingoQivCard::endNow()
{
    // No further handler runs: the timer stops before the event loop does.
    timer_.stop();
    // Claims already queued get a moment to leave.
    world_.flushSends(250);
    if (end_)
        end_();
}

void BingoQivCard::tellNoAlwaysOnTop()
{
    platformNote_ = QString::fromUtf8(kNoOnTopNotice);
    if (gameBoard_)
        gameBoard_->setPlatformNote(platformNote_);
}

Form1Actions BingoQivCard::actions()
{
    Form1Actions a;
    a.switchAutomark = [this] { services_.automark.Command3Click(); };
    // The label's new caption reaches a screen reader as nothing it can say: the card says what it did.
    a.registerCard = [this](int card) {
        services_.cardRegistration.RegisterCard(card, [this, card](bool sent) {
            window_.announce(QString::fromStdString(registrationSpoken(card, sent)));
        });
    };
    a.sendCard1 = [this] { services_.cardRegistration.Command4Click(); };
    a.sendCard2 = [this] { services_.cardRegistration.Command11Click(); };
    a.speakTest = [this] { diagnostics_.Command5Click(); };
    a.espTest = [this] { diagnostics_.Command6Click(); };
    a.showChatText = [this] { diagnostics_.Command7Click(); };
    a.markCards1And2 = [this] { services_.automark.Command10Click(); };
    a.loadCardset = [this] {
        if (LoadCardsetFile(services_.model, dialogs_))
            window_.announce(QString::fromLatin1(kCardsetLoadedSpoken));
    };
    a.saveCardset = [this] {
        if (SaveCardsetFile(services_.model, dialogs_))
            window_.announce(QString::fromLatin1(kCardsetSavedSpoken));
    };
    a.openSetup = [this] { setup_->open(); };
    a.recoverCards = [this] { services_.recovery.RecoverCards(); };
    a.nextGame = [this] { nextGame_.run(); };
    a.goToGameBoard = [this] { gameBoard().goTo(); };
    a.chooseCardSize = [this](int percent) {
        cardPreferences_.setSize(percent);
        if (cardPreferences_.writeFailed())
            dialogs_.message("The card size could not be kept: " + cardPreferences_.path().toStdString() +
                                 " cannot be written. The card starts at its size of before.",
                             kFileErrorTitle, MessageIcon::Critical);
    };
    a.unregisterOnClose = [this] {
        services_.registration.DDEUnregisterApp();
        endNow();
    };
    a.exitNow = [this] { endNow(); };
    return a;
}

GameBoardActions BingoQivCard::boardActions()
{
    GameBoardActions a;
    a.nextGame = [this] { nextGame_.run(); };
    a.verdictSound = [this](Verdict::Kind verdict) {
        play(verdict == Verdict::Kind::Good      ? Sound::Good
             : verdict == Verdict::Kind::NotGood ? Sound::NotGood
                                                 : Sound::Verdict);
    };
    a.beep = [this] { dialogs_.beep(); };
    a.notify = [this](const QString& summary, const QString& body, DesktopNotifier::Urgency urgency) {
        return notifier_.notify(summary, body, urgency);
    };
    a.programActive = [] { return QApplication::activeWindow() != nullptr; };
    a.openChanged = [this](bool open) { window_.setGameBoardOpen(open); };
    a.announce = [this](const QString& text) { window_.announce(text); };
    return a;
}

bool BingoQivCard::start()
{
    StartupSteps steps;
    bindModelSteps(steps, services_.model);
    steps.setLinkName = [this] { world_.setLinkName(kLinkName); };
    steps.unregister = [this] { services_.registration.DDEUnregisterApp(); };
    steps.fillSelectors = [this] { window_.fillSelectors(); };
    steps.registerClient = [this] {
        switch (services_.registration.DDERegisterApp()) {
        case RegistrationResult::Registered:
        case RegistrationResult::Ignored:
            return true;
        case RegistrationResult::Aborted:
            services_.registration.DDEUnregisterApp(); // the window's unload, as on its close
            return false;
        case RegistrationResult::NotRunning:
            if (const auto uid = world_.foreignUid())
                dialogs_.message(foreignSocketText(world_.endpoint(), *uid), kNotFoundTitle, MessageIcon::Critical);
            return false;
        }
        return false;
    };
    steps.showOnTop = [this] {
        window_.show();
        window_.raise();
        window_.activateWindow();
    };
    steps.readSettings = [this] { services_.automark.setPeriod(startupPeriod(dialogs_)); };
    if (!runStartup(steps))
        return false;
    // The first time, the board opens beside the card; later where the player left it.
    if (boardPreferences_.open())
        gameBoard().restore();
    watch_.start(world_.linkName());
    return true;
}

} // namespace bingo
