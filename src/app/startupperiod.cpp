#include "app/startupperiod.h"

#include "model/dialogs.h"
#include "storage/settingsfile.h"

namespace bingo {

int startupPeriod(Dialogs& dialogs)
{
    // The file's existence, not its readability, tells a first run: a file
    // that cannot be used keeps the default and is not overwritten.
    if (settingsFileExists()) {
        const auto text = readStoredPeriodText();
        const auto period = text ? storedPeriod(*text) : std::nullopt;
        return period.value_or(kDefaultSetupPeriod);
    }
    dialogs.message(kWelcomeText, kWelcomeTitle, MessageIcon::Information);
    writeStoredPeriodText(kDefaultPeriodText);
    return kDefaultSetupPeriod;
}

} // namespace bingo
