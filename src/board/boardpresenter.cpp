/*
 * Works out the board's state and its alerts from the card model and the chat read. Model
 * notifications and new chat only mark a refresh as due; refresh() then rebuilds everything in a
 * fixed order: follow the game under way, gather this game's calls, rank the cards and draw each
 * game's picture, take the advice, flag picks that differ from the host's, hear the verdict, and
 * finally tell new calls and a new game. What is kept between refreshes (the last game and each
 * card's numbers to go, the last verdict, the news snapshot, the player's chosen arrangements)
 * lets each change raise its alert once.
 */
#include "board/boardpresenter.h"

#include <algorithm>
#include <bit>
#include <tuple>

#include "board/advice.h"
#include "chat/gamecalls.h"
#include "chat/shownnames.h"
#include "model/cardstanding.h"
#include "model/cellnumber.h"
#include "model/gamepattern.h"
#include "model/gametexts.h"
#include "model/spokentexts.h"

namespace bingo {

namespace {

// The two game slots, bingo at 0 and jackpot at 1, which index games, choices_, lastGame_,
// lastToGo_ and flagged_.
constexpr std::size_t kSlots = 2;

// Any selector other than the bingo games maps to the jackpot slot.
std::size_t slotOf(Selector which) { return which == Selector::BingoGames ? 0 : 1; }

// Indexed by cell from 1 with slot 0 left empty, so each cell's caption sits under its own cell
// number.
std::array<std::string, kCellCount + 1> captionsOf(const Card& card)
{
    std::array<std::string, kCellCount + 1> captions;
    for (int cell = 1; cell <= kCellCount; ++cell)
        captions[static_cast<std::size_t>(cell)] = card.cells[static_cast<std::size_t>(cell)].number;
    return captions;
}

// Only a card one call away lists the calls it waits on; any other count gives bare words, e.g.
// toGo 3 gives "3 to go".
GameStanding gameStanding(const CardStanding& standing, const Card& card)
{
    switch (standing.toGo) {
    case 0:
        return {"complete", {}, false};
    case 1:
        return {"1 to go", waitingCalls(standing.waiting, captionsOf(card)), true};
    case kNeverComplete:
        return {"cannot be completed", {}, false};
    default:
        return {std::to_string(standing.toGo) + " to go", {}, false};
    }
}

// The board's line and announcement of a claim going out, the host's name set apart in it.
std::string claimWords(const Claim& claim, const std::string& host)
{
    std::string words = claim.kind == Claim::Kind::Bingo ? "BINGO" : "JACKPOT";
    words += " sent to " + isolatedName(host);
    // A card of 0 leaves the card out of the words.
    if (claim.card != 0)
        words += " for card " + std::to_string(claim.card);
    return words;
}

// Each cell of a picture as a screen reader says it: the game, the cell's
// place and the measured card's number there, and whether the shown
// arrangement wants it and the card has it.
std::vector<std::string> spokenCells(const PatternPicture& p, const std::string& game, const Card* card)
{
    std::vector<std::string> names;
    for (int cell = 1; cell <= kCellCount; ++cell) {
        // Five cells to a row: cell 7 gives row (7 - 1) / 5 + 1 = 2. The letter is taken from
        // "BINGO" at the cell's column.
        std::string name = game + ": row " + std::to_string((cell - 1) / 5 + 1) + ", " + "BINGO"[columnOf(cell)];
        const Marking bit = cellBit(cell);
        // The centre cell is said as free, with no number and no pattern state.
        if (cell == kCentreCell) {
            names.push_back(name + ", free");
            continue;
        }
        if (card) {
            const std::string& caption = card->cells[static_cast<std::size_t>(cell)].number;
            // A caption that reads as a whole number is said as that number; any other caption is
            // said as written.
            const auto n = wholeNumber(caption);
            name += " " + (n ? std::to_string(*n) : caption);
        }
        // With no arrangement shown, cells carry only their place and number.
        if (p.shown != 0)
            name += (p.shown & bit) == 0         ? ", not in the pattern"
                    : !card                      ? ", in the pattern"
                    : (p.marked & bit) != 0      ? ", marked"
                                                 : ", to mark";
        names.push_back(std::move(name));
    }
    return names;
}

} // namespace

BoardPresenter::BoardPresenter(CardModel& model, std::function<TimeOfDay()> now, std::function<void()> refreshSoon)
    : model_(model), now_(std::move(now)), refreshSoon_(std::move(refreshSoon))
{
    // Every card of both slots starts at kNeverComplete, the same value computeStandings gives
    // unregistered cards.
    for (auto& toGo : lastToGo_)
        toGo.fill(kNeverComplete);
    model_.addObserver(this);
}

BoardPresenter::~BoardPresenter() { model_.removeObserver(this); }

void BoardPresenter::changed()
{
    // Coalesces changes: while a refresh is due, further changes ask nothing more; refresh()
    // clears the flag when it runs.
    if (refreshDue_)
        return;
    refreshDue_ = true;
    // An empty callback is allowed; the flag is still set for refreshDue() to report.
    if (refreshSoon_)
        refreshSoon_();
}

// Which cell or card changed is not kept, because refresh() reads everything anew.
void BoardPresenter::cellChanged(int, int) { changed(); }
void BoardPresenter::registrationChanged(int) { changed(); }
void BoardPresenter::selectorTextChanged(Selector) { changed(); }
void BoardPresenter::hostNameChanged() { changed(); }
void BoardPresenter::automarkChanged() { changed(); }

void BoardPresenter::claimsHeldChanged() { changed(); }

void BoardPresenter::claimMade(const Claim& claim)
{
    const std::string words = claimWords(claim, model_.status().hostName());
    // Kept once the event that made it is done with the chat: a claim made in
    // an automark pass follows the call that completed the card, which the
    // board is told of after the pass.
    heard_.claimMade(now_(), words);
    // Held until the next refresh, which hands claims out ahead of the alerts it works out itself.
    alerts_.push_back({words, BoardAlert::Kind::Claim});
    changed();
}

void BoardPresenter::chatRead(std::string_view chat)
{
    // Only chat that adds lines asks for a refresh.
    if (heard_.read(chat, now_))
        changed();
}

void BoardPresenter::followGame()
{
    // A new game clears the player's steps through the arrangements and the picks already flagged,
    // so a differing pick is told again for the new game.
    if (game_.follow(heard_, model_.status().hostName())) {
        choices_ = {};
        flagged_ = {};
    }
}

const Announcement& BoardPresenter::announced()
{
    // Asked once the event that made a claim is done: a line the host says
    // after a claim names no game of this one.
    heard_.keepClaims();
    followGame();
    return game_.announced(heard_);
}

std::uint64_t BoardPresenter::gameUnderWay()
{
    followGame();
    return game_.startedWhere();
}

void BoardPresenter::step(Selector which, int by)
{
    const PatternPicture& shown = which == Selector::BingoGames ? state_.bingo : state_.jackpot;
    // A game summed up by its rule (count 0) or with one arrangement leaves nothing to step
    // through.
    if (shown.count < 2)
        return;
    Choice& choice = choices_[slotOf(which)];
    const std::string& game = model_.status().selectorText(which);
    // Steps not yet shown count too.
    const int from = choice.game == game && choice.index >= 0 ? choice.index : shown.index;
    // Wraps both ways: from 0 by -1 with 4 arrangements gives (-1 % 4 + 4) % 4 = 3.
    choice = {game, ((from + by) % shown.count + shown.count) % shown.count};
    changed();
}

std::vector<BoardAlert> BoardPresenter::refresh()
{
    // Cleared first, so a change heard while refreshing asks for another refresh.
    refreshDue_ = false;
    heard_.keepClaims();
    std::vector<BoardAlert> alerts = std::move(alerts_);
    // The moved-from vector is emptied explicitly before new claims collect in it.
    alerts_.clear();

    const WindowStatus& status = model_.status();
    // A selector text not found in its table gives a null game, which every step below treats as
    // no game selected.
    const Game* const games[kSlots] = {findGame(bingoGameTable(), status.bingoGamesText()),
                                       findGame(jackpotGameTable(), status.jackpotGamesText())};
    // Runs before host() and callsThisGame, so both see the game the chat now shows.
    followGame();
    const std::string& host = game_.host();
    state_.calls = callsThisGame(heard_.all().text, host);
    // Its one-away alerts come after the claims.
    computeStandings(games, alerts);

    state_.words = heard_.words(host, kShownWords);
    state_.announced = game_.announced(heard_);
    Advice advice = adviceOn(model_, heard_.chatRead(), game_, state_.announced, state_.calls.called, games[0], games[1]);
    state_.notice = std::move(advice.notice);
    state_.advice = std::move(advice.advice);
    state_.offerNextGame = advice.offerNextGame;
    // Runs after the advice, since it reads offerNextGame and the announcement just set in the
    // state.
    flagDifferingPicks(games, alerts);
    // A verdict is heard once, even when the host starts the next game in the
    // same breath; it is shown only until the host does.
    const HeardLines::Answer answer = heard_.verdict(host);
    // Told only when the host has answered and the answer differs from the last refresh's;
    // lastVerdict_ is updated whether or not it is told.
    if (answer.verdict.kind != Verdict::Kind::None && answer.verdict != lastVerdict_)
        alerts.push_back({answer.verdict.text, BoardAlert::Kind::Verdict, answer.verdict.kind});
    lastVerdict_ = answer.verdict;
    state_.verdict = answer.newGameSince ? Verdict{} : answer.verdict;
    // Automark with nobody to count calls from is told once, not at every look.
    const bool noHost = status.automarkOn() && !namesAHost(status.hostName());
    // Told when the condition becomes true; noHostTold_ follows the condition, so switching
    // automark off and on again tells it anew.
    if (noHost && !noHostTold_)
        alerts.push_back({kNoHostAdvice, BoardAlert::Kind::NoHost});
    noHostTold_ = noHost;
    // Runs last, since its new-game words read the advice and announcement set above.
    tellNews(alerts);
    return alerts;
}

void BoardPresenter::tellNews(std::vector<BoardAlert>& alerts)
{
    const std::string& host = game_.host();
    const std::uint64_t game = game_.startedWhere();
    const CallBoard& called = state_.calls.called;
    // News only when the previous refresh already had chat read under the same host; a first read
    // or a new host only takes the snapshot below.
    if (newsRead_ && host == newsHost_) {
        // Calls that came together are said in order of number, the latest last.
        std::vector<BoardAlert> calls;
        // A game value of 0 means no new-game line was found, so it never counts as a new game.
        const bool newGame = game != newsGame_ && game != 0;
        // Under a new game, every call on the board is news.
        const CallBoard before = newGame ? CallBoard{} : newsCalls_;
        const int last = state_.calls.last;
        // E.g. before holds 5, and the board now holds 5, 12 and 40 with 12 called last: the loop
        // takes 40, then 12 is added after it.
        for (int n = 1; n <= 99; ++n)
            if (n != last && called.isCalled(n) && !before.isCalled(n))
                calls.push_back(callAlert(n));
        if (called.isCalled(last) && !before.isCalled(last))
            calls.push_back(callAlert(last));
        // A call leads what it brought about; a new game follows what ended the last one, and leads its own calls.
        if (newGame) {
            // The new game goes after the claims, one-away alerts and verdict, and its own calls
            // follow it.
            alerts.push_back({newGameWords(), BoardAlert::Kind::NewGame});
            alerts.insert(alerts.end(), calls.begin(), calls.end());
        } else {
            alerts.insert(alerts.begin(), calls.begin(), calls.end());
        }
    }
    // The snapshot is taken whether or not news was told, so the next refresh compares against
    // this one.
    newsRead_ = heard_.chatRead();
    newsHost_ = host;
    newsGame_ = game;
    newsCalls_ = called;
}

std::string BoardPresenter::newGameWords() const
{
    // While the cards hold the last game's marks, the alert offers Next Game instead of naming the
    // games.
    if (state_.offerNextGame)
        return kNextGameAdvice;
    std::string words = "New game";
    const Announcement& a = state_.announced;
    if (a.bingo)
        words += ": " + std::string(a.bingo->name);
    if (a.jackpot)
        words += std::string(a.bingo ? ", " : ": ") + "jackpot " + std::string(a.jackpot->name);
    // The first thing the card needs, as the board's advice puts it.
    if (!state_.advice.empty())
        words += ". " + state_.advice.substr(0, state_.advice.find('\n'));
    return words;
}

BoardAlert BoardPresenter::callAlert(int number) const
{
    std::vector<int> marked, unmarked;
    for (int card = 1; card <= kCardCount; ++card) {
        if (!model_.cards().isRegistered(card))
            continue;
        // Only a card's first non-centre cell with the number counts, so each card lands once, in
        // the marked list or the unmarked one.
        for (int cell = 1; cell <= kCellCount; ++cell)
            if (cell != kCentreCell && callBoardIndex(model_.cards().number(card, cell)) == number) {
                (isMarked(model_.cards().mark(card, cell)) ? marked : unmarked).push_back(card);
                break;
            }
    }
    // The marks flag is set when any registered card has the number marked; spokenUnder reads it
    // for CallsSpoken::Marking.
    return {callSpoken(number, marked, unmarked), BoardAlert::Kind::Call, Verdict::Kind::None, !marked.empty()};
}

void BoardPresenter::computeStandings(const Game* const (&games)[kSlots], std::vector<BoardAlert>& alerts)
{
    // Every registered card's standing in each selected game.
    struct Standings {
        int card;
        CardStanding of[kSlots];
    };
    std::vector<Standings> cards;
    for (int card = 1; card <= kCardCount; ++card) {
        if (!model_.cards().isRegistered(card))
            continue;
        const Marking marks = markingOf(model_.cards().card(card));
        Standings s{card, {}};
        for (std::size_t g = 0; g < kSlots; ++g)
            s.of[g] = games[g] ? standingOf(card, *games[g], marks) : CardStanding{card, kNeverComplete, 0};
        cards.push_back(s);
    }
    // Best first by the bingo game, or by the jackpot game while no bingo game is selected.
    const std::size_t first = games[0] || !games[1] ? 0 : 1;
    const std::size_t second = 1 - first;
    // Fewer to go first, then more calls waited on, then the other slot the same way, with the
    // card number last, so equal cards keep a fixed order.
    const auto key = [&](const Standings& s) {
        return std::tuple(s.of[first].toGo, -std::popcount(s.of[first].waiting), s.of[second].toGo,
                          -std::popcount(s.of[second].waiting), s.card);
    };
    std::sort(cards.begin(), cards.end(), [&](const Standings& a, const Standings& b) { return key(a) < key(b); });
    state_.standings.clear();
    for (const Standings& s : cards) {
        const Card& card = model_.cards().card(s.card);
        StandingLine line;
        line.card = s.card;
        // "-" marks no game; StandingLine::spoken says it as "no game".
        line.bingo = games[0] ? gameStanding(s.of[0], card) : GameStanding{"-", {}, false};
        line.jackpot = games[1] ? gameStanding(s.of[1], card) : GameStanding{"-", {}, false};
        state_.standings.push_back(std::move(line));
    }

    for (std::size_t g = 0; g < kSlots; ++g) {
        const Selector which = g == 0 ? Selector::BingoGames : Selector::JackpotGames;
        const Standings* best = nullptr;
        // The earliest card in sorted order keeps the place unless closerThan prefers a later one;
        // with no registered card, best stays null and the picture gets card 0.
        for (const Standings& s : cards)
            if (!best || closerThan(s.of[g], best->of[g]))
                best = &s;
        (g == 0 ? state_.bingo : state_.jackpot) = picture(which, games[g], best ? best->card : 0);

        // A card that has come one call away from the game it had before.
        ToGoByCard toGo;
        toGo.fill(kNeverComplete);
        // Unregistered cards keep kNeverComplete, so a card registered later is compared against
        // that value.
        for (const Standings& s : cards)
            toGo[static_cast<std::size_t>(s.card)] = s.of[g].toGo;
        const std::string name = games[g] ? std::string(games[g]->name) : std::string();
        // Only under the same game as at the last refresh: a first refresh or a changed selection
        // raises no alerts for cards already close.
        if (games[g] && lastGame_[g] == name)
            for (const StandingLine& line : state_.standings) {
                const GameStanding& standing = g == 0 ? line.bingo : line.jackpot;
                // Told only when the card had more than one to go before; a card already one away
                // or complete is not told again.
                if (standing.oneAway && lastToGo_[g][static_cast<std::size_t>(line.card)] > 1)
                    alerts.push_back({"Card " + std::to_string(line.card) + " is one call away from " + name +
                                          ": waiting on " + standing.waitingText(),
                                      BoardAlert::Kind::OneAway});
            }
        lastGame_[g] = name;
        lastToGo_[g] = toGo;
    }
}

void BoardPresenter::flagDifferingPicks(const Game* const (&games)[kSlots], std::vector<BoardAlert>& alerts)
{
    // The cards still hold the last game: Next Game comes first, and picks anew.
    if (state_.offerNextGame)
        return;
    struct Slot {
        const Game* named;
        const char* before; // the words before the game named
        const char* selector;
    };
    const Slot slots[kSlots] = {{state_.announced.bingo, "The host announced ", "Bingo Game"},
                                {state_.announced.jackpot, "The host's jackpot is ", "Jackpot Game"}};
    for (std::size_t g = 0; g < kSlots; ++g) {
        const Slot& slot = slots[g];
        // "{Select Game}" and "| -None- |" are no pick to flag.
        if (!slot.named || !games[g] || games[g] == slot.named || flagged_[g] == slot.named)
            continue;
        // Remembered per slot, so the same named game is told once until followGame clears it at a
        // new game.
        flagged_[g] = slot.named;
        alerts.push_back({slot.before + std::string(slot.named->name) + ", but " + slot.selector + " is " +
                              std::string(games[g]->name),
                          BoardAlert::Kind::PickDiffers});
    }
}

PatternPicture BoardPresenter::picture(Selector which, const Game* game, int bestCard)
{
    PatternPicture p;
    const std::string& text = model_.status().selectorText(which);
    p.title = std::string(which == Selector::BingoGames ? "Bingo: " : "Jackpot: ") +
              (game ? text : std::string("no game selected"));
    Choice& choice = choices_[slotOf(which)];
    // A choice made under another selector text is dropped, going back to following the nearest
    // arrangement.
    if (choice.game != text)
        choice = {text, -1};
    // With no game, the cells are named with no card and no arrangement shown.
    if (!game) {
        p.cellNames = spokenCells(p, "No game", nullptr);
        return p;
    }

    p.known = true;
    p.card = bestCard;
    // The centre always counts as marked when measuring, while p.marked stays 0 without a card, so
    // no cell is then said as marked.
    const Marking marks = (bestCard ? markingOf(model_.cards().card(bestCard)) : 0) | kCentreBit;
    p.marked = bestCard ? marks : 0;
    const GamePattern& pattern = GamePattern::of(*game);
    const Marking nearest = pattern.nearest(marks);
    if (pattern.listed()) {
        const auto& all = pattern.arrangements();
        p.count = static_cast<int>(all.size());
        const int nearestIndex = static_cast<int>(std::find(all.begin(), all.end(), nearest) - all.begin());
        // A stepped choice is used while it lies within this game's list; otherwise the nearest
        // arrangement is shown.
        p.index = choice.index >= 0 && choice.index < p.count ? choice.index : nearestIndex;
        p.shown = all[static_cast<std::size_t>(p.index)];
        p.nearest = p.index == nearestIndex;
    } else {
        // A game summed up by its rule shows only its nearest arrangement and keeps count 0, so
        // step() does nothing for it.
        p.shown = nearest;
        p.rule = pattern.rule();
    }

    // E.g. a five-cell arrangement with the centre among them, on card 3 with two of the other
    // four cells marked, gives 2 and "Card 3: 2 to go", plus " on this one" once the player has
    // stepped away from the nearest.
    const int missing = std::popcount(p.shown & ~marks & kMarkableCells);
    if (!bestCard)
        p.caption = "No card registered";
    else if (missing == 0)
        p.caption = "Complete on card " + std::to_string(bestCard);
    else
        p.caption = "Card " + std::to_string(bestCard) + ": " + std::to_string(missing) + " to go" +
                    (p.nearest ? "" : " on this one");
    p.cellNames = spokenCells(p, std::string(game->name), bestCard ? &model_.cards().card(bestCard) : nullptr);
    return p;
}

} // namespace bingo
