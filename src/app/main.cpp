// Bingo Qiv Card: joins the card model to its window, the world link, the
// host services and the files, and runs the start-up sequence.

#include <memory>

#include <QApplication>

#include "app/startup.h"
#include "app/systemclock.h"
#include "host/cardregistration.h"
#include "host/hostrecovery.h"
#include "link/automark.h"
#include "link/clientregistration.h"
#include "link/diagnostics.h"
#include "link/endpoint.h"
#include "link/qtautomarktimer.h"
#include "link/worldsapiclient.h"
#include "model/cardmodel.h"
#include "storage/cardsetfile.h"
#include "storage/settingsfile.h"
#include "ui/form1.h"
#include "ui/optns.h"
#include "ui/qtdialogs.h"

using namespace bingo;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Bingo Qiv"));
    QApplication::setQuitOnLastWindowClosed(false); // the window's own close decides

    WorldsApiClient world(worldsApiEndpoint());
    QtDialogs dialogs;
    SystemClock clock;
    CardModel model(world, dialogs, clock);
    QtAutomarkTimer timer;
    Automark automark(model, world, timer);
    ClientRegistration registration(world, world, dialogs, model);
    std::unique_ptr<OptnsOpener> setup;

    // Ending at once: no further handler runs once the event loop has stopped.
    const auto endNow = [&] {
        timer.stop();
        QCoreApplication::exit(0);
    };

    Form1Actions actions;
    actions.command3 = [&] { automark.Command3Click(); };
    actions.registerCard = [&](int card) { RegisterCard(model, card); };
    actions.command4 = [&] { Command4Click(model); };
    actions.command11 = [&] { Command11Click(model); };
    actions.command5 = [&] { Command5Click(model); };
    actions.command6 = [&] { Command6Click(model); };
    actions.command7 = [&] { Command7Click(model, dialogs); };
    actions.command10 = [&] { automark.Command10Click(); };
    actions.loadCardset = [&] { LoadCardsetFile(model, dialogs); };
    actions.saveCardset = [&] { SaveCardsetFile(model, dialogs); };
    actions.setup = [&] { setup->open(); };
    actions.pelmarRecovery = [&] { RecoverCards(model); };
    actions.unload = [&] {
        registration.DDEUnregisterApp();
        endNow();
    };
    actions.exitNow = endNow;

    Form1 form(model, actions);
    dialogs.setParent(&form);
    setup = std::make_unique<OptnsOpener>(dialogs, [&](int period) { automark.setPeriod(period); }, &form);

    StartupSteps steps;
    bindModelSteps(steps, model);
    steps.unregister = [&] { registration.DDEUnregisterApp(); };
    steps.fillSelectors = [&] { form.fillSelectors(); };
    steps.registerClient = [&] {
        switch (registration.DDERegisterApp()) {
        case RegistrationResult::Registered:
        case RegistrationResult::Ignored:
            return true;
        case RegistrationResult::Aborted:
            registration.DDEUnregisterApp(); // the window's unload, as on its close
            return false;
        case RegistrationResult::NotRunning:
            return false;
        }
        return false;
    };
    steps.showOnTop = [&] {
        form.show();
        form.raise();
        form.activateWindow();
    };
    steps.readSettings = [&] { automark.setPeriod(startupPeriod(dialogs)); };

    if (!runStartup(steps))
        return 0;
    return app.exec();
}
