#include "app/bingoqivcard.h"

#include "app/cardsetmenu.h"
#include "app/startup.h"
#include "app/startupperiod.h"
#include "ui/optns.h"

namespace bingo {

BingoQivCard::BingoQivCard(const QString& endpoint, Dialogs& dialogs, Clock& clock, AutomarkTimer& timer,
                           std::function<void()> end)
    : dialogs_(dialogs),
      timer_(timer),
      end_(std::move(end)),
      world_(endpoint),
      ports_(world_),
      model_(clock),
      claims_(model_, ports_),
      automark_(model_, ports_, timer),
      registration_(world_, world_, dialogs, ports_.linkName()),
      cardRegistration_(model_, ports_, ports_, dialogs),
      recovery_(model_, ports_, dialogs),
      diagnostics_(ports_, ports_, dialogs),
      window_(model_, dialogs, actions())
{
    setup_ = std::make_unique<OptnsOpener>(dialogs, [this](int period) { automark_.setPeriod(period); }, &window_);
}

BingoQivCard::~BingoQivCard() = default;

void BingoQivCard::endNow()
{
    // No further handler runs: the timer stops before the event loop does.
    timer_.stop();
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
    a.unregisterOnClose = [this] {
        registration_.DDEUnregisterApp();
        endNow();
    };
    a.exitNow = [this] { endNow(); };
    return a;
}

bool BingoQivCard::start()
{
    StartupSteps steps;
    bindModelSteps(steps, model_);
    steps.setLinkName = [this] { ports_.setLinkName(kLinkName); };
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
    return runStartup(steps);
}

} // namespace bingo
