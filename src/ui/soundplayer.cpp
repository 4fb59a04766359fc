#include "ui/soundplayer.h"

#include <QApplication>
#include <QLibrary>
#include <QTimer>

#include <canberra.h>

#include <map>
#include <utility>

namespace bingo {

namespace {

constexpr int kBeepGapMs = 250;

// What each sound is in the sound theme, and how many beeps stand in for it.
struct SoundEvent {
    Sound sound;
    const char* id;          // the theme's event name
    const char* description; // for the sound server's list of streams
    int beeps;
};

constexpr SoundEvent kEvents[] = {
    {Sound::Beep, "bell-window-system", "Bingo Qiv Card wants a look", 1},
    {Sound::Verdict, "message", "The host answered the claim", 2},
    {Sound::Good, "complete", "The host called the claim good", 1},
    {Sound::NotGood, "dialog-warning", "The host turned the claim down", 2},
};

const SoundEvent& eventFor(Sound sound)
{
    for (const SoundEvent& event : kEvents)
        if (event.sound == sound)
            return event;
    return kEvents[0];
}

// The few entry points used, found in the library once it is opened.
struct Canberra {
    decltype(&ca_context_create) create = nullptr;
    decltype(&ca_context_change_props) changeProps = nullptr;
    decltype(&ca_context_play) play = nullptr;
};

// The library and its context, opened once for the process and never
// closed: closing a context unloads the audio driver while a sound may
// still be playing on the driver's own thread.
struct SoundLibrary {
    Canberra api;
    ca_context* context = nullptr;
};

// Opens the library and makes the context; null where there is none.
const SoundLibrary* openLibrary(const QString& name)
{
    QLibrary library(name);
    if (!library.load())
        return nullptr;
    Canberra api;
    api.create = reinterpret_cast<decltype(api.create)>(library.resolve("ca_context_create"));
    api.changeProps = reinterpret_cast<decltype(api.changeProps)>(library.resolve("ca_context_change_props"));
    api.play = reinterpret_cast<decltype(api.play)>(library.resolve("ca_context_play"));
    if (!api.create || !api.changeProps || !api.play)
        return nullptr;
    ca_context* context = nullptr;
    if (api.create(&context) != CA_SUCCESS || !context)
        return nullptr;
    // The sound server shows these beside the stream; the id lets a desktop mute the program alone.
    api.changeProps(context, CA_PROP_APPLICATION_NAME, "Bingo Qiv Card", CA_PROP_APPLICATION_ID, "bingoqivcard",
                    CA_PROP_APPLICATION_ICON_NAME, "bingoqivcard", nullptr);
    return new SoundLibrary{api, context};
}

// One library per file name, kept for the life of the process.
const SoundLibrary* soundLibrary(const QString& name)
{
    static std::map<QString, const SoundLibrary*> opened;
    const auto found = opened.find(name);
    if (found != opened.end())
        return found->second;
    return opened[name] = openLibrary(name);
}

class EventSounds : public SoundPlayer {
public:
    EventSounds(std::function<void()> beep, QString library)
        : beep_(std::move(beep)), library_(std::move(library))
    {
    }

    void play(Sound sound) override
    {
        const SoundEvent& event = eventFor(sound);
        if (const SoundLibrary* sounds = soundLibrary(library_)) {
            const int result = sounds->api.play(sounds->context, 0, CA_PROP_EVENT_ID, event.id,
                                                CA_PROP_EVENT_DESCRIPTION, event.description, CA_PROP_MEDIA_ROLE,
                                                "event", nullptr);
            if (result == CA_SUCCESS || result == CA_ERROR_DISABLED)
                return;
        }
        beeps(event.beeps);
    }

private:
    void beeps(int count) const
    {
        if (!beep_)
            return;
        beep_();
        for (int i = 1; i < count; ++i)
            QTimer::singleShot(i * kBeepGapMs, qApp, beep_);
    }

    std::function<void()> beep_;
    QString library_;
};

} // namespace

std::unique_ptr<SoundPlayer> eventSounds(std::function<void()> beep, const QString& library)
{
    return std::make_unique<EventSounds>(std::move(beep), library);
}

void platformBeep() { QApplication::beep(); }

} // namespace bingo
