// The card program's hot paths, each beside its floor, in one run; here
// those over the world's socket, in memorybench.cpp those against a world
// held in memory (the chat search, the board's refresh, recovery, clicks):
//   automark pass    a whole pass by polling          vs  a raw socket round trip of
//                                                         the same request and reply bytes
//                    and beside the GetWAText routine, which decodes its reply
//   reply decoding   the chat's reply line read and turned into the model's text
//                    the same with the game board listening  vs  without it
// scripts/bench runs these with repetitions and prints medians and ratios.

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <benchmark/benchmark.h>
#ifdef BINGO_BENCH_SIMDJSON
#include <simdjson.h>
#endif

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
#include "link/automark.h"
#include "link/claimsender.h"
#include "chat/chattext.h"
#include "chat/readablechat.h"
#include "link/protocolreply.h"
#include "link/worldsapiclient.h"
#include "model/cardmodel.h"

using namespace bingo;
using namespace bingo::bench;

namespace {

QString socketPath()
{
    return QDir::temp().filePath(QStringLiteral("bingo-bench-%1.sock").arg(QCoreApplication::applicationPid()));
}

// The CPU time this thread has used, in seconds.
double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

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
    // A full chat is read from its first whole line.
    const std::string full = fullRoomChat();
    if (client.GetWAText(kLinkName).size() != full.size() - readableChatStart(full, false)) {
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

// The chat's reply line as the world side writes it.
QByteArray chatReplyLine()
{
    return QJsonDocument(QJsonObject{{"ok", true}, {"text", QString::fromUtf8(fullRoomChat())}})
        .toJson(QJsonDocument::Compact);
}

// Reads the chat's reply line with `read` (text or nothing) and cuts it to
// the chat the card keeps, over and over.
template <class Read>
void decodeChatReply(benchmark::State& state, Read read)
{
    const QByteArray line = chatReplyLine();
    std::size_t kept = 0;
    for (auto _ : state) {
        std::optional<std::string> chat = read(line);
        if (chat)
            chat->erase(0, lastCharactersStart(*chat, kChatLimit));
        kept = chat ? chat->size() : 0;
        benchmark::DoNotOptimize(chat);
    }
    if (kept != kFullChat)
        state.SkipWithError("the reply did not read back whole");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * line.size()));
}

// What the link does with a chat reply once its line is in: the reply read
// by the program's own reader, straight into the card's text, and cut to the
// chat the card keeps.
void DecodeChatReply(benchmark::State& state)
{
    decodeChatReply(state, [](const QByteArray& line) {
        auto reply = readReplyLine(line);
        return reply ? reply->takeText("text") : std::nullopt;
    });
}
BENCHMARK(DecodeChatReply)->Unit(benchmark::kMicrosecond);

#ifdef BINGO_BENCH_SIMDJSON
// Reads one flat reply with a simdjson DOM: the text and "ok" out, every
// member checked (the parser checks the whole line, UTF-8 included).
std::optional<std::string> simdjsonDomText(simdjson::dom::parser& parser, const QByteArray& line)
{
    simdjson::dom::object object;
    // The line is copied into simdjson's padded buffer, as the program would have to.
    if (parser.parse(line.constData(), static_cast<std::size_t>(line.size())).get_object().get(object) != simdjson::SUCCESS)
        return std::nullopt;
    std::optional<std::string> chat;
    std::optional<bool> ok;
    for (const auto field : object) {
        if (field.key == "text") {
            std::string_view text;
            if (field.value.get_string().get(text) != simdjson::SUCCESS)
                return std::nullopt;
            chat = std::string(text);
        } else if (field.key == "ok") {
            bool flag = false;
            if (field.value.get_bool().get(flag) != simdjson::SUCCESS)
                return std::nullopt;
            ok = flag;
        }
    }
    return ok ? chat : std::nullopt;
}

// The same with simdjson's on-demand parser, which reads only what is asked
// for; in a build for any x86-64 (as a Debian package is) it runs its
// portable code, where the DOM parser picks the machine's own at run time.
std::optional<std::string> simdjsonOnDemandText(simdjson::ondemand::parser& parser, const QByteArray& line)
{
    const simdjson::padded_string padded(line.constData(), static_cast<std::size_t>(line.size()));
    simdjson::ondemand::document document;
    simdjson::ondemand::object object;
    if (parser.iterate(padded).get(document) != simdjson::SUCCESS || document.get_object().get(object) != simdjson::SUCCESS)
        return std::nullopt;
    std::optional<std::string> chat;
    std::optional<bool> ok;
    for (auto field : object) {
        std::string_view key;
        if (field.unescaped_key().get(key) != simdjson::SUCCESS)
            return std::nullopt;
        if (key == "text") {
            std::string_view text;
            if (field.value().get_string().get(text) != simdjson::SUCCESS)
                return std::nullopt;
            chat = std::string(text);
        } else if (key == "ok") {
            bool flag = false;
            if (field.value().get_bool().get(flag) != simdjson::SUCCESS)
                return std::nullopt;
            ok = flag;
        }
    }
    return ok ? chat : std::nullopt;
}

void DecodeChatReplySimdjsonDom(benchmark::State& state)
{
    simdjson::dom::parser parser;
    decodeChatReply(state, [&parser](const QByteArray& line) { return simdjsonDomText(parser, line); });
}
void DecodeChatReplySimdjsonOnDemand(benchmark::State& state)
{
    simdjson::ondemand::parser parser;
    decodeChatReply(state, [&parser](const QByteArray& line) { return simdjsonOnDemandText(parser, line); });
}
BENCHMARK(DecodeChatReplySimdjsonDom)->Unit(benchmark::kMicrosecond);
BENCHMARK(DecodeChatReplySimdjsonOnDemand)->Unit(benchmark::kMicrosecond);
#endif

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
                model.ClearMarks(card);
        if (board) {
            if (with == Board::Beside && afresh)
                for (int card = 1; card <= kCardCount; ++card)
                    otherCard.ClearMarks(card);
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
// Each pass with no new call and with every call afresh, alone, with the board listening or with it beside.
struct PassCase {
    const char* name;
    bool afresh;
    Board with;
};
[[maybe_unused]] const bool kPassesRegistered = [] {
    for (const PassCase& c : {PassCase{"no_new_call", false, Board::None},
                              PassCase{"all_calls_afresh", true, Board::None},
                              PassCase{"no_new_call_board", false, Board::Listening},
                              PassCase{"no_new_call_board_beside", false, Board::Beside},
                              PassCase{"all_calls_afresh_board", true, Board::Listening},
                              PassCase{"all_calls_afresh_board_beside", true, Board::Beside}})
        benchmark::RegisterBenchmark((std::string("AutomarkPassByPolling/") + c.name).c_str(), AutomarkPassByPolling,
                                     c.afresh, c.with)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    return true;
}();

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
