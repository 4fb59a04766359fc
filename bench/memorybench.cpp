// The card core's hot paths against a world held in memory, each beside its
// floor where it has one; part of bingo-bench-core (see corebench.cpp):
//   chat search      FindCalledNumbers after the cut  vs  counting the chat's lines
//   board refresh    after a pass that marked every call afresh
//   recovery         RecoverCards                     vs  counting the chat's lines
//   clicks           ToggleCell with its evaluation, per toggle

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "benchsupport.h"
#include "board/boardpresenter.h"
#include "chatcorpus.h"
#include "host/hostrecovery.h"
#include "link/automark.h"
#include "chat/callfinder.h"
#include "chat/chatline.h"
#include "chat/newgame.h"
#include "link/claimsender.h"
#include "link/qtunicodefacts.h"
#include "support/libraryports.h"
#include "model/cardmodel.h"

using namespace bingo;
using namespace bingo::bench;

namespace {

// The card's model and its claims wired to a world held in memory, as the program wires them to the link.
struct MemoryCard {
    explicit MemoryCard(std::string chat = {}, std::string speaker = {})
    {
        library.chat = std::move(chat);
        library.speaker = std::move(speaker);
        ports.setLinkName(kLinkName);
    }

    MemoryLibrary library;
    StillClock clock;
    LibraryPorts ports{library};
    CardModel model{clock};
    ClaimSender claims{model, ports};
};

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

// The board's refresh after a pass that marked every call afresh: ten cards
// measured against both games, the calls of the game, the host's words. It
// runs after the pass, in the event loop's next turn.
void BoardRefreshAfterAPass(benchmark::State& state)
{
    MemoryCard card(fullRoomChat());
    CardModel& model = card.model;
    IdleTimer timer;
    Automark automark(model, card.ports, timer);
    BoardPresenter board(model, [] { return 0; }, [] {});
    automark.onPolledChat([&board](std::string_view chat) { board.chatRead(chat); });
    playerInGame(model);
    automark.AutomarkPass();
    board.refresh();
    for (auto _ : state) {
        state.PauseTiming();
        for (int card = 1; card <= kCardCount; ++card)
            model.ClearMarks(card);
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
    MemoryCard card(fullRecoveryChat(), std::string(kEspPrefix) + std::string(kHost));
    CardModel& model = card.model;
    SilentDialogs dialogs;
    const QtUnicodeFacts unicode;
    HostRecovery recovery(model, card.ports, dialogs, unicode);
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
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * card.library.chat.size()));
}
BENCHMARK(RecoverCardsFromChat)->UseManualTime();

// A player clicking about on a registered card, marking and unmarking.
void ToggleCellRandomWalk(benchmark::State& state)
{
    constexpr int kClicks = 10000;
    MemoryCard card;
    CardModel& model = card.model;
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

} // namespace
