// The card program's hot paths, each beside its floor, in one run:
//   chat search      FindCalledNumbers after the cut  vs  counting the chat's lines
//   automark pass    a whole pass by polling          vs  a raw socket round trip of
//                                                         the same request and reply bytes
//                    and beside the GetWAText routine, which decodes its reply
//   reply decoding   the chat's reply line read and turned into the model's text
//                    the same with the game board listening  vs  without it
//   recovery         RecoverCards                     vs  counting the chat's lines
//   clicks           ToggleCell with its evaluation, per toggle
// scripts/bench runs these with repetitions and prints medians and ratios.

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include "app/heaptuning.h"
#include "board/boardpresenter.h"
#include "benchsupport.h"
#include "benchworld.h"
#include "chatcorpus.h"
#include "host/hostrecovery.h"
#include "chat/recoveryrecords.h"
#include "link/automark.h"
#include "chat/callfinder.h"
#include "chat/newgame.h"
#include "link/claimsender.h"
#include "link/libraryports.h"
#include "link/protocolreply.h"
#include "link/worldsapiclient.h"
#include "model/cardmodel.h"

using namespace bingo;
using namespace bingo::bench;

namespace {

const std::string& fullRoomChat()
{
    static const std::string chat = roomChat();
    return chat;
}

const std::string& fullRecoveryChat()
{
    static const std::string chat = recoveryChat();
    return chat;
}

QString socketPath()
{
    return QDir::temp().filePath(QStringLiteral("bingo-bench-%1.sock").arg(QCoreApplication::applicationPid()));
}

// A player in the middle of a game: ten registered cards, both games
// selected, the host named. Blackout keeps the cards from winning, so that
// a measured pass sends nothing to the host.
void playerInGame(CardModel& model)
{
    model.cards().allnew();
    for (int card = 1; card <= kCardCount; ++card)
        model.cards().setRegistration(card, kRegisteredCaption);
    model.status().setSelectorText(Selector::BingoGames, "Blackout");
    model.status().setSelectorText(Selector::JackpotGames, "4 Corners");
    model.status().setHostName(std::string(kHost));
}

// The CPU time this thread has used, in seconds.
double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void LineCount(benchmark::State& state, const std::string& (*chat)())
{
    const std::string& text = chat();
    for (auto _ : state)
        benchmark::DoNotOptimize(countLines(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK_CAPTURE(LineCount, room, fullRoomChat);
BENCHMARK_CAPTURE(LineCount, recovery, fullRecoveryChat);

void FindCalledNumbersAfterCut(benchmark::State& state)
{
    const std::string& chat = fullRoomChat();
    for (auto _ : state) {
        CallBoard board;
        FindCalledNumbers(cutAtLastNewGame(chat, kHost), kHost, board);
        benchmark::DoNotOptimize(board);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * chat.size()));
}
BENCHMARK(FindCalledNumbersAfterCut);

// The physical floor of a pass by polling: the request's bytes written and
// the reply's bytes read up to its line end on a plain blocking socket,
// decoding nothing, with no toolkit in between.
void RawSocketRoundTrip(benchmark::State& state)
{
    BenchWorldThread world(socketPath(), QByteArray::fromStdString(fullRoomChat()));
    if (!world.start()) {
        state.SkipWithError("the world side cannot listen");
        return;
    }
    // The bytes the program sends for the chat, made once.
    const QByteArray request = QJsonDocument(QJsonObject{{"op", "GetWAText"}, {"link", kLinkName}})
                                   .toJson(QJsonDocument::Compact) + '\n';
    const QByteArray name = QFile::encodeName(socketPath());
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        state.SkipWithError("cannot connect to the world side");
        return;
    }
    std::vector<char> reply(1 << 20);
    std::size_t replySize = 0;
    const auto roundTrip = [&] {
        if (::send(fd, request.constData(), static_cast<std::size_t>(request.size()), MSG_NOSIGNAL)
            != static_cast<ssize_t>(request.size()))
            return false;
        replySize = 0;
        for (;;) {
            const ssize_t n = ::recv(fd, reply.data() + replySize, reply.size() - replySize, 0);
            if (n <= 0) {
                if (n < 0 && errno == EINTR)
                    continue;
                return false;
            }
            const void* end = std::memchr(reply.data() + replySize, '\n', static_cast<std::size_t>(n));
            replySize += static_cast<std::size_t>(n);
            if (end)
                return true;
            if (replySize == reply.size())
                return false;
        }
    };
    if (!roundTrip() || replySize < kFullChat) {
        state.SkipWithError("the chat did not come through whole");
        ::close(fd);
        return;
    }
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool whole = roundTrip();
        const auto end = std::chrono::steady_clock::now();
        if (!whole) {
            state.SkipWithError("the world side went away");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    ::close(fd);
    state.counters["reply_bytes"] = static_cast<double>(replySize);
}
BENCHMARK(RawSocketRoundTrip)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The GetWAText routine as a flow the player starts calls it: the request,
// the reply read from the event loop, decoded and turned into the model's text.
void GetWATextRoutine(benchmark::State& state)
{
    BenchWorldThread world(socketPath(), QByteArray::fromStdString(fullRoomChat()));
    if (!world.start()) {
        state.SkipWithError("the world side cannot listen");
        return;
    }
    WorldsApiClient client(socketPath());
    if (client.GetWAText(kLinkName).size() != kFullChat) {
        state.SkipWithError("the chat did not come through whole");
        return;
    }
    // Timed like the pass below, call by call.
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(client.GetWAText(kLinkName));
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}
BENCHMARK(GetWATextRoutine)->UseManualTime()->Unit(benchmark::kMicrosecond);

// What the link does with a chat reply once its line is in: the reply read
// (the program's own reader) and its text turned into the model's Latin-1.
void DecodeChatReply(benchmark::State& state)
{
    const QByteArray line = QJsonDocument(QJsonObject{{"ok", true}, {"text", QString::fromLatin1(fullRoomChat())}})
                                .toJson(QJsonDocument::Compact);
    for (auto _ : state) {
        const auto reply = parseReplyLine(line);
        std::string chat = reply ? reply->value("text").toString().toLatin1().toStdString() : std::string();
        benchmark::DoNotOptimize(chat);
    }
    if (const auto reply = parseReplyLine(line); !reply || reply->value("text").toString().size() != kFullChat)
        state.SkipWithError("the reply did not read back whole");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * line.size()));
}
BENCHMARK(DecodeChatReply)->Unit(benchmark::kMicrosecond);

// The world's questions passed on as they are, counting the answers that have
// been handled whole: a pass by polling has ended when its answer has.
class CountingQueries : public WorldQueries {
public:
    explicit CountingQueries(WorldQueries& queries) : queries_(queries) {}
    void GetWAText(std::function<void(std::string)> done) override
    {
        queries_.GetWAText([this, done = std::move(done)](std::string chat) {
            done(std::move(chat));
            ++answered;
        });
    }
    void WhoSaidIt(const std::string& text, std::function<void(std::string)> done) override
    {
        queries_.WhoSaidIt(text, [this, done = std::move(done)](std::string speaker) {
            done(std::move(speaker));
            ++answered;
        });
    }
    long answered = 0;

private:
    WorldQueries& queries_;
};

// A whole automark pass when the world side offers no watch: the chat asked
// for, its reply read from the event loop and decoded, the calls found,
// marked and evaluated, the title set. `afresh`: every pass finds all the
// calls unmarked (as the first pass after switching automark on does);
// otherwise every call is already marked, as on every tick while no new
// number comes.
//
// `board`: Listening, the game board listens to the model and reads the
// polled chat as the program wires it, and its refresh runs between the
// passes, out of the time, as it runs after each pass in the program.
// Beside, the same refresh runs between the passes for a board of another
// card listening to nothing: the floor of Listening, with the same work done
// between passes, so that the two differ only by the board's listening.
enum class Board { None, Listening, Beside };

void AutomarkPassByPolling(benchmark::State& state, bool afresh, Board with)
{
    BenchWorldThread world(socketPath(), QByteArray::fromStdString(fullRoomChat()));
    if (!world.start()) {
        state.SkipWithError("the world side cannot listen");
        return;
    }
    WorldsApiClient client(socketPath());
    client.setLinkName(kLinkName);
    CountingQueries queries(client);
    StillClock clock;
    CardModel model(clock);
    ClaimSender claims(model, client);
    IdleTimer timer;
    Automark automark(model, queries, timer);
    CardModel otherCard(clock);
    std::optional<BoardPresenter> board;
    if (with == Board::Listening) {
        board.emplace(model, [] { return 0; }, [] {});
        automark.onPolledChat([&board](std::string_view chat) { board->chatRead(chat); });
    } else if (with == Board::Beside) {
        playerInGame(otherCard);
        board.emplace(otherCard, [] { return 0; }, [] {});
        board->chatRead(fullRoomChat());
    }
    playerInGame(model);
    const auto pass = [&] {
        const long before = queries.answered;
        automark.AutomarkPass();
        while (queries.answered == before)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    };
    pass();
    if (model.callBoard().count() == 0) {
        state.SkipWithError("the pass found no calls");
        return;
    }

    int marked = 0;
    double passCpu = 0; // the card's own work in the passes, without the world side's
    for (auto _ : state) {
        if (afresh)
            for (int card = 1; card <= kCardCount; ++card)
                model.cards().ClearMarks(card);
        if (board) {
            if (with == Board::Beside && afresh)
                for (int card = 1; card <= kCardCount; ++card)
                    otherCard.cards().ClearMarks(card);
            board->refresh();
        }
        const double cpuStart = threadCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        pass();
        const auto end = std::chrono::steady_clock::now();
        passCpu += threadCpuSeconds() - cpuStart;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        marked = 0;
        for (int card = 1; card <= kCardCount; ++card)
            for (int cell = 1; cell <= kCellCount; ++cell)
                marked += model.cards().mark(card, cell) != MarkState::Unmarked ? 1 : 0;
    }
    state.counters["marked_cells"] = marked;
    state.counters["pass_cpu_us"] = benchmark::Counter(passCpu * 1e6, benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(AutomarkPassByPolling, no_new_call, false, Board::None)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(AutomarkPassByPolling, all_calls_afresh, true, Board::None)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(AutomarkPassByPolling, no_new_call_board, false, Board::Listening)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(AutomarkPassByPolling, no_new_call_board_beside, false, Board::Beside)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(AutomarkPassByPolling, all_calls_afresh_board, true, Board::Listening)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(AutomarkPassByPolling, all_calls_afresh_board_beside, true, Board::Beside)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The board's refresh after a pass that marked every call afresh: ten cards
// measured against both games, the calls of the game, the host's words. It
// runs after the pass, in the event loop's next turn.
void BoardRefreshAfterAPass(benchmark::State& state)
{
    MemoryLibrary library;
    library.chat = fullRoomChat();
    StillClock clock;
    LibraryPorts ports(library);
    ports.setLinkName(kLinkName);
    CardModel model(clock);
    ClaimSender claims(model, ports);
    IdleTimer timer;
    Automark automark(model, ports, timer);
    BoardPresenter board(model, [] { return 0; }, [] {});
    automark.onPolledChat([&board](std::string_view chat) { board.chatRead(chat); });
    playerInGame(model);
    automark.AutomarkPass();
    board.refresh();
    for (auto _ : state) {
        state.PauseTiming();
        for (int card = 1; card <= kCardCount; ++card)
            model.cards().ClearMarks(card);
        automark.AutomarkPass();
        state.ResumeTiming();
        benchmark::DoNotOptimize(board.refresh());
    }
    if (board.state().standings.size() != static_cast<std::size_t>(kCardCount) || board.state().calls.count == 0)
        state.SkipWithError("the board did not follow the game");
}
BENCHMARK(BoardRefreshAfterAPass)->Unit(benchmark::kMicrosecond);

void RecoverCardsFromChat(benchmark::State& state)
{
    MemoryLibrary library;
    library.chat = fullRecoveryChat();
    library.speaker = std::string(kEspPrefix) + std::string(kHost);
    SilentDialogs dialogs;
    StillClock clock;
    LibraryPorts ports(library);
    ports.setLinkName(kLinkName);
    CardModel model(clock);
    ClaimSender claims(model, ports);
    HostRecovery recovery(model, ports, dialogs);
    playerInGame(model);

    for (auto _ : state) {
        model.ClearAllCards(false);
        const auto start = std::chrono::steady_clock::now();
        recovery.RecoverCards();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    if (model.cards().number(1, 1) != recoveredDigits(1).substr(0, 2) || model.callBoard().count() == 0)
        state.SkipWithError("the recovery did not read the later send");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * library.chat.size()));
}
BENCHMARK(RecoverCardsFromChat)->UseManualTime();

// A player clicking about on a registered card, marking and unmarking.
void ToggleCellRandomWalk(benchmark::State& state)
{
    constexpr int kClicks = 10000;
    MemoryLibrary library;
    SilentDialogs dialogs;
    StillClock clock;
    LibraryPorts ports(library);
    ports.setLinkName(kLinkName);
    CardModel model(clock);
    ClaimSender claims(model, ports);
    playerInGame(model);

    std::mt19937 random(12345);
    std::uniform_int_distribution<int> anyCell(1, kCellCount - 1);
    std::vector<int> walk(kClicks);
    for (int& cell : walk) {
        cell = anyCell(random);
        if (cell >= kCentreCell)
            ++cell; // the free centre takes no clicks
    }

    for (auto _ : state)
        for (int cell : walk)
            model.ToggleCell(1, cell);
    state.SetItemsProcessed(state.iterations() * kClicks);
    state.counters["per_toggle"] = benchmark::Counter(static_cast<double>(state.iterations()) * kClicks,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(ToggleCellRandomWalk)->Unit(benchmark::kMicrosecond);

// Counts the measurements that could not be made, so that a run with one
// fails: a measurement that no longer measures what it says must not pass.
class FailureCountingReporter : public benchmark::ConsoleReporter {
public:
    FailureCountingReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            failures += run.error_occurred ? 1 : 0;
        ConsoleReporter::ReportRuns(runs);
    }
    int failures = 0;
};

} // namespace

int main(int argc, char** argv)
{
    // The socket measurements need an application object: sockets belong to
    // a thread with an event dispatcher.
    QCoreApplication app(argc, argv);
    bingo::keepChatHeap(); // as the program runs
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    FailureCountingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.failures == 0 ? 0 : 1;
}
