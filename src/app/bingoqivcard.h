#pragma once

#include <functional>
#include <memory>

#include <QString>

#include "host/cardregistration.h"
#include "host/hostrecovery.h"
#include "link/automark.h"
#include "link/claimsender.h"
#include "link/clientregistration.h"
#include "link/diagnostics.h"
#include "link/libraryports.h"
#include "link/worldsapiclient.h"
#include "model/cardmodel.h"
#include "ui/form1.h"

namespace bingo {

class AutomarkTimer;
class Clock;
class Dialogs;
class OptnsOpener;

// The whole program: the card model joined to its window, the world link,
// the host services and the files. `end` stops the program at once.
class BingoQivCard {
public:
    BingoQivCard(const QString& endpoint, Dialogs& dialogs, Clock& clock, AutomarkTimer& timer,
                 std::function<void()> end);
    ~BingoQivCard();

    // Runs the start-up sequence; false when the program ends without a window.
    bool start();

    Form1& window() { return window_; }
    CardModel& model() { return model_; }

private:
    Form1Actions actions();
    void endNow();

    Dialogs& dialogs_;
    AutomarkTimer& timer_;
    std::function<void()> end_;
    WorldsApiClient world_;
    LibraryPorts ports_;
    CardModel model_;
    ClaimSender claims_;
    Automark automark_;
    ClientRegistration registration_;
    CardRegistration cardRegistration_;
    HostRecovery recovery_;
    Diagnostics diagnostics_;
    std::unique_ptr<OptnsOpener> setup_;
    Form1 window_;
};

} // namespace bingo
