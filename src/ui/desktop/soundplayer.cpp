#include "ui/desktop/soundplayer.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QObject>
#include <QTimer>

#include <canberra.h>
#include <dlfcn.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace bingo {

namespace {

Q_LOGGING_CATEGORY(soundLog, "bingoqivcard.sound")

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
    decltype(&ca_context_open) open = nullptr;
    decltype(&ca_context_play) play = nullptr;
    decltype(&ca_strerror) error = nullptr;
};

// Keeps a context for the life of the process. A context is never
// destroyed: destroying it unloads the audio driver while a sound may still
// be playing on the driver's own thread. The list is allocated and never
// freed, so that no destructor runs at exit while a thread stuck in the
// library may still hold a context.
void keepForTheRun(ca_context* context)
{
    static auto* const lock = new std::mutex;
    static auto* const kept = new std::vector<ca_context*>;
    const std::lock_guard guard(*lock);
    kept->push_back(context);
}

// How one sound went.
enum class Outcome {
    Played,    // the library took it, or the player turned event sounds off
    NoLibrary, // there is no library: the beep stands in
    Failed,    // the library is there and could not play
};

// The library and one context of its own, used by the sound thread alone.
// Everything here may wait as long as the sound server does.
class Device {
public:
    explicit Device(std::string library) : library_(std::move(library)) {}
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    ~Device()
    {
        if (context_)
            keepForTheRun(context_);
    }

    // Plays `event`, opening the library and the device on the first sound.
    Outcome play(const SoundEvent& event)
    {
        if (!tried_) {
            tried_ = true;
            if (!openLibrary())
                return Outcome::NoLibrary;
            if (!openContext())
                return Outcome::Failed;
        }
        if (!api_.play)
            return Outcome::NoLibrary;
        if (!context_)
            return Outcome::Failed;
        const int result = api_.play(context_, 0, CA_PROP_EVENT_ID, event.id, CA_PROP_EVENT_DESCRIPTION,
                                     event.description, CA_PROP_MEDIA_ROLE, "event", nullptr);
        if (result == CA_SUCCESS || result == CA_ERROR_DISABLED)
            return Outcome::Played;
        problem_ = QStringLiteral("could not play \"%1\": %2").arg(QLatin1String(event.id), errorText(result));
        return Outcome::Failed;
    }

    // What went wrong last, for the log.
    const QString& problem() const { return problem_; }

private:
    bool openLibrary()
    {
        // Never closed: the library's threads may outlive any use of it here.
        void* handle = dlopen(library_.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            problem_ = QString::fromLocal8Bit(dlerror());
            return false;
        }
        Canberra api;
        api.create = reinterpret_cast<decltype(api.create)>(dlsym(handle, "ca_context_create"));
        api.changeProps = reinterpret_cast<decltype(api.changeProps)>(dlsym(handle, "ca_context_change_props"));
        api.open = reinterpret_cast<decltype(api.open)>(dlsym(handle, "ca_context_open"));
        api.play = reinterpret_cast<decltype(api.play)>(dlsym(handle, "ca_context_play"));
        api.error = reinterpret_cast<decltype(api.error)>(dlsym(handle, "ca_strerror"));
        if (!api.create || !api.changeProps || !api.open || !api.play || !api.error) {
            problem_ = QStringLiteral("%1 lacks the functions used").arg(QString::fromStdString(library_));
            return false;
        }
        api_ = api;
        return true;
    }

    // Opened here rather than by the first play, so that a device that
    // cannot open is told apart from a sound that cannot play.
    bool openContext()
    {
        ca_context* context = nullptr;
        int result = api_.create(&context);
        if (result != CA_SUCCESS || !context) {
            problem_ = QStringLiteral("could not start: %1").arg(errorText(result));
            return false;
        }
        context_ = context;
        // The sound server shows these beside the stream; the id lets a desktop mute the program alone.
        api_.changeProps(context, CA_PROP_APPLICATION_NAME, "Bingo Qiv Card", CA_PROP_APPLICATION_ID, "bingoqivcard",
                         CA_PROP_APPLICATION_ICON_NAME, "bingoqivcard", nullptr);
        result = api_.open(context);
        if (result != CA_SUCCESS) {
            problem_ = QStringLiteral("could not open the sound device: %1").arg(errorText(result));
            context_ = nullptr;
            keepForTheRun(context);
            return false;
        }
        return true;
    }

    QString errorText(int result) const { return QString::fromUtf8(api_.error(result)); }

    std::string library_;
    bool tried_ = false;
    Canberra api_;
    ca_context* context_ = nullptr;
    QString problem_;
};

// What the player and its sound thread share. It lives as long as either:
// a thread stuck in the library may outlive the player.
struct SoundQueue {
    std::mutex lock;
    std::condition_variable wake;
    std::optional<Sound> waiting; // the one sound waiting its turn; a newer one takes its place
    bool closed = false;          // the player is gone: nothing more is played, beeped or logged
    bool silent = false;          // the library failed once: no sound for the rest of the run
    bool told = false;            // the log has said why there is no desktop sound
    QObject* beeper = nullptr;    // on the window's thread; valid while not closed
    std::function<void()> beep;
};

// Beeps `count` times on the window's thread, where the platform's beep
// belongs. Called with the queue locked and not closed.
void postBeeps(SoundQueue& queue, int count)
{
    if (!queue.beep)
        return;
    QObject* beeper = queue.beeper;
    QMetaObject::invokeMethod(
        beeper,
        [beeper, beep = queue.beep, count] {
            beep();
            for (int i = 1; i < count; ++i)
                QTimer::singleShot(i * kBeepGapMs, beeper, beep);
        },
        Qt::QueuedConnection);
}

// The sound thread: plays the waiting sound, one at a time, until the player
// is gone. The log and the beeps happen with the queue locked, so that once
// the player's destructor has marked it closed, this thread touches nothing
// of Qt's: the program may be ending.
void runSounds(const std::shared_ptr<SoundQueue>& queue, const std::string& library)
{
    Device device(library);
    std::unique_lock lock(queue->lock);
    for (;;) {
        queue->wake.wait(lock, [&] { return queue->closed || queue->waiting; });
        if (queue->closed)
            return;
        const SoundEvent& event = eventFor(*std::exchange(queue->waiting, std::nullopt));
        lock.unlock();
        const Outcome outcome = device.play(event);
        lock.lock();
        if (queue->closed)
            return;
        if (outcome == Outcome::Played)
            continue;
        if (outcome == Outcome::NoLibrary) {
            if (!std::exchange(queue->told, true))
                qCWarning(soundLog).noquote()
                    << QStringLiteral("No desktop sounds (%1); the window system's beep stands in.")
                           .arg(device.problem());
            postBeeps(*queue, event.beeps);
            continue;
        }
        // Trying again would wait as long again on a hung server and fill
        // the terminal with the audio layer's complaints each time.
        queue->silent = true;
        queue->waiting.reset();
        if (!std::exchange(queue->told, true))
            qCWarning(soundLog).noquote()
                << QStringLiteral("No more sounds for this run: the sound library %1.").arg(device.problem());
    }
}

class EventSounds : public SoundPlayer {
public:
    EventSounds(std::function<void()> beep, const QString& library) : queue_(std::make_shared<SoundQueue>())
    {
        queue_->beeper = &beeper_;
        queue_->beep = std::move(beep);
        // Detached: a thread stuck in the library must never hold up the
        // player's end nor the program's exit. It keeps the queue alive and
        // leaves it alone once the queue is closed.
        try {
            std::thread(runSounds, queue_, library.toStdString()).detach();
        } catch (const std::system_error& error) {
            queue_->silent = true;
            qCWarning(soundLog) << "No sounds for this run: no thread to play them on:" << error.what();
        }
    }

    ~EventSounds() override
    {
        {
            const std::lock_guard guard(queue_->lock);
            queue_->closed = true;
        }
        queue_->wake.notify_one();
    }

    EventSounds(const EventSounds&) = delete;
    EventSounds& operator=(const EventSounds&) = delete;

    void play(Sound sound) override
    {
        {
            const std::lock_guard guard(queue_->lock);
            if (queue_->silent)
                return;
            queue_->waiting = sound;
        }
        queue_->wake.notify_one();
    }

private:
    std::shared_ptr<SoundQueue> queue_;
    QObject beeper_; // the context of the beeps, which go when the player does
};

} // namespace

std::unique_ptr<SoundPlayer> eventSounds(std::function<void()> beep, const QString& library)
{
    return std::make_unique<EventSounds>(std::move(beep), library);
}

void platformBeep() { QApplication::beep(); }

} // namespace bingo
