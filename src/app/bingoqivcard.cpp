#include "app/bingoqivcard.h"

#include <QApplication>
#include <QTime>
#include <QTimer>

#include "app/cardsetmenu.h"
#include "app/startup.h"
#include "app/startupperiod.h"
#include "link/foreignsocket.h"
#include "link/worldtext.h"
#include "ui/optns.h"

namespace bingo {

BingoQivCard::BingoQivCard(const QString& endpoint, Dialogs& dialogs, Clock& clock, AutomarkTimer& timer,
                           std::function<void()> end, LinkTimerFactory linkTimers)
    : dialogs_(dialogs),
      timer_(timer),
      end_(std::move(end)),
      world_(endpoint, linkTimers),
      watch_(endpoint, linkTimers),
      flow_(world_),
      model_(clock),
      claims_(model_, world_),
      automark_(model_, world_, timer, &watch_),
      registration_(world_, world_, dialogs, world_.linkName()),
      cardRegistration_(model_, flow_, world_, dialogs, &watch_),
      recovery_(model_, flow_, dialogs),
      diagnostics_(flow_, world_, dialogs),
      board_(
          model_, [] { return QTime::currentTime().msecsSinceStartOfDay() / 1000; },
          [this] {
              // After the event under way (an automark pass, a click) is done.
              QTimer::singleShot(0, &window_, [this] {
                  if (gameBoard_)
                      gameBoard_->refresh();
              });
          }),
      boardPreferences_(BoardPreferences::defaultPath()),
      window_(model_, dialogs, actions()),
      gameBoard_(std::make_unique<GameBoard>(board_, boardPreferences_, boardActions()))
{
    world_.onSendFailed([this](const QJsonObject& request) { sendFailed(request); });
    world_.onQueryFailed([this] { watch_.worldCallFailed(); });
    setup_ = std::make_unique<OptnsOpener>(dialogs, [this](int period) { automark_.setPeriod(period); }, &window_);
    // The board reads the chat automark reads: pushed by the world side, or polled by automark.
    boardListener_ = watch_.addChatListener([this](std::string_view chat) { board_.chatRead(chat); });
    automark_.onPolledChat([this](std::string_view chat) { board_.chatRead(chat); });
    gameBoard_->refresh();
}

BingoQivCard::~BingoQivCard()
{
    watch_.removeChatListener(boardListener_);
    automark_.onPolledChat({});
}

void BingoQivCard::sendFailed(const QJsonObject& request)
{
    const QString message = request.value(QStringLiteral("message")).toString();
    const bool claim = message == QLatin1String(kBingoEsp) || message == QLatin1String(kJackpotEsp);
    if (!claim)
        return;
    const std::string text = "The claim" + cardText(message) + "could not be sent to " +
                             cardText(request.value(QStringLiteral("avatar")).toString()) +
                             ": the world client did not take it. Press " +
                             (message == QLatin1String(kBingoEsp) ? "BINGO" : "JACKPOT") +
                             " to send it again.";
    // Shown from the event loop, not from inside the socket's handler.
    QTimer::singleShot(0, &window_, [this, text] { dialogs_.message(text, "Bingo Qiv - Claim Not Sent", MessageIcon::Critical); });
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

Form1Actions BingoQivCard::actions()
{
    Form1Actions a;
    a.switchAutomark = [this] { automark_.Command3Click(); };
    a.registerCard = [this](int card) { cardRegistration_.RegisterCard(card); };
    a.sendCard1 = [this] { cardRegistration_.Command4Click(); };
    a.sendCard2 = [this] { cardRegistration_.Command11Click(); };
    a.speakTest = [this] { diagnostics_.Command5Click(); };
    a.espTest = [this] { diagnostics_.Command6Click(); };
    a.showChatText = [this] { diagnostics_.Command7Click(); };
    a.markCards1And2 = [this] { automark_.Command10Click(); };
    a.loadCardset = [this] { LoadCardsetFile(model_, dialogs_); };
    a.saveCardset = [this] { SaveCardsetFile(model_, dialogs_); };
    a.openSetup = [this] { setup_->open(); };
    a.recoverCards = [this] { recovery_.RecoverCards(); };
    a.showGameBoard = [this](bool open) { gameBoard_->setOpen(open); };
    a.unregisterOnClose = [this] {
        registration_.DDEUnregisterApp();
        endNow();
    };
    a.exitNow = [this] { endNow(); };
    return a;
}

GameBoardActions BingoQivCard::boardActions()
{
    GameBoardActions a;
    a.clearCardsOnly = [this] { model_.ClearAllCards(false); };
    a.beep = [this] { dialogs_.beep(); };
    a.notify = [this](const QString& summary, const QString& body) { return notifier_.notify(summary, body); };
    a.programActive = [] { return QApplication::activeWindow() != nullptr; };
    a.openChanged = [this](bool open) { window_.setGameBoardOpen(open); };
    a.announce = [this](const QString& text) { window_.announce(text); };
    return a;
}

bool BingoQivCard::start()
{
    StartupSteps steps;
    bindModelSteps(steps, model_);
    steps.setLinkName = [this] { world_.setLinkName(kLinkName); };
    steps.unregister = [this] { registration_.DDEUnregisterApp(); };
    steps.fillSelectors = [this] { window_.fillSelectors(); };
    steps.registerClient = [this] {
        switch (registration_.DDERegisterApp()) {
        case RegistrationResult::Registered:
        case RegistrationResult::Ignored:
            return true;
        case RegistrationResult::Aborted:
            registration_.DDEUnregisterApp(); // the window's unload, as on its close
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
    steps.readSettings = [this] { automark_.setPeriod(startupPeriod(dialogs_)); };
    if (!runStartup(steps))
        return false;
    // The first time, the board opens beside the card; later where the player left it.
    if (boardPreferences_.geometry().isEmpty())
        gameBoard_->move(window_.frameGeometry().topRight() + QPoint(8, 0));
    gameBoard_->restore();
    watch_.start(world_.linkName());
    return true;
}

} // namespace bingo
