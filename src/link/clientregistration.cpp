#include "link/clientregistration.h"

namespace bingo {

namespace {
constexpr const char* kService = "WorldsApi";
constexpr const char* kRegisterTopic = "WorldsApi_Register";
constexpr const char* kUnregisterTopic = "WorldsApi_Unregister";
} // namespace

ClientRegistration::ClientRegistration(DdeLink& link, CompanionLibrary& library, Dialogs& dialogs,
                                       const std::string& linkName)
    : link_(link)
    , library_(library)
    , dialogs_(dialogs)
    , linkName_(linkName)
{
}

void ClientRegistration::DDEUnregisterApp()
{
    link_.close();
    if (!link_.open(kService, kUnregisterTopic))
        return;
    if (!link_.poke(kUnregisterTopic, linkName_))
        return;
    library_.WAKillDDE();
}

RegistrationResult ClientRegistration::DDERegisterApp()
{
    for (;;) {
        DDEUnregisterApp();
        // Its result says nothing the program acts on; the open and the poke
        // below are what tell whether the client took the registration.
        library_.InitDDE(linkName_);
        link_.close();
        if (link_.open(kService, kRegisterTopic) && link_.poke(kRegisterTopic, linkName_))
            return RegistrationResult::Registered;

        if (library_.WAIsWaThere() == 0) {
            dialogs_.message(kNotFoundText, kNotFoundTitle, MessageIcon::Information);
            return RegistrationResult::NotRunning;
        }
        switch (dialogs_.askAbortRetryIgnore(kCantRegisterText, kCantRegisterTitle)) {
        case AbortRetryIgnore::Retry:
            continue;
        case AbortRetryIgnore::Ignore:
            return RegistrationResult::Ignored;
        case AbortRetryIgnore::Abort:
            DDEUnregisterApp();
            return RegistrationResult::Aborted;
        }
        return RegistrationResult::Ignored; // not reached: every answer is handled above
    }
}

} // namespace bingo
