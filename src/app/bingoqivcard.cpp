#include "app/bingoqivcard.h"

#include "app/startup.h"
#include "host/cardregistration.h"
#include "host/hostrecovery.h"
#include "link/diagnostics.h"
#include "storage/cardsetfile.h"
#include "storage/settingsfile.h"
#include "ui/optns.h"

namespace bingo {

BingoQivCard::BingoQivCard(const QString& endpoint, Dialogs& dialogs, Clock& clock, AutomarkTimer& timer,
                           std::function<void()> end)
    : dialogs_(dialogs),
      timer_(timer),
      end_(std::move(end)),
      world_(endpoint),
      model_(world_, dialogs, clock),
      automark_(model_, world_, timer),
      registration_(world_, world_, dialogs, model_),
      window_(model_, actions())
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
    a.command3 = [this] { automark_.Command3Click(); };
    a.registerCard = [this](int card) { RegisterCard(model_, card); };
    a.command4 = [this] { Command4Click(model_); };
    a.command11 = [this] { Command11Click(model_); };
    a.command5 = [this] { Command5Click(model_); };
    a.command6 = [this] { Command6Click(model_); };
    a.command7 = [this] { Command7Click(model_, dialogs_); };
    a.command10 = [this] { automark_.Command10Click(); };
    a.loadCardset = [this] { LoadCardsetFile(model_, dialogs_); };
    a.saveCardset = [this] { SaveCardsetFile(model_, dialogs_); };
    a.setup = [this] { setup_->open(); };
    a.pelmarRecovery = [this] { RecoverCards(model_); };
    a.unload = [this] {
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
