#include "board/boardpresenter.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdio>
#include <limits>
#include <optional>
#include <tuple>

#include "chat/announcement.h"
#include "chat/chatline.h"
#include "chat/chattext.h"
#include "chat/newgame.h"
#include "chat/hostlines.h"
#include "chat/callfinder.h"
#include "model/cardstanding.h"
#include "model/cellnumber.h"
#include "model/gamepattern.h"

namespace bingo {

namespace {

constexpr std::size_t kSlots = 2;

std::size_t slotOf(Selector which) { return which == Selector::BingoGames ? 0 : 1; }

std::string_view withoutTrailingBlanks(std::string_view text)
{
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// Who said a chat line; empty when it reads as nobody's.
std::string speakerOf(std::string_view line)
{
    const auto read = readChatLine(line);
    return read ? std::string(read->speaker) : std::string();
}

// Where the chat's last `characters` characters begin, moved on to a line start.
std::size_t keptFrom(std::string_view chat, std::size_t characters)
{
    const std::size_t from = lastCharactersStart(chat, characters);
    return from == 0 ? 0 : nextLineStart(chat, from - 1);
}

std::array<std::string, kCellCount + 1> captionsOf(const Card& card)
{
    std::array<std::string, kCellCount + 1> captions;
    for (int cell = 1; cell <= kCellCount; ++cell)
        captions[static_cast<std::size_t>(cell)] = card.cells[static_cast<std::size_t>(cell)].number;
    return captions;
}

std::string toGoText(const CardStanding& standing, const Card& card)
{
    switch (standing.toGo) {
    case 0:
        return "complete";
    case 1:
        return "1 to go: waiting on " + waitingNumbers(standing.waiting, captionsOf(card));
    case kNeverComplete:
        return "cannot be completed";
    default:
        return std::to_string(standing.toGo) + " to go";
    }
}

std::string claimWords(const Claim& claim, const std::string& host)
{
    std::string words = claim.kind == Claim::Kind::Bingo ? "BINGO" : "JACKPOT";
    words += " sent to " + host;
    if (claim.card != 0)
        words += " for card " + std::to_string(claim.card);
    return words;
}

std::string gameName(const Game& game) { return std::string(game.name); }

// Each cell of a picture as a screen reader says it: the game, the cell's
// place and the measured card's number there, and whether the shown
// arrangement wants it and the card has it.
std::vector<std::string> spokenCells(const PatternPicture& p, const std::string& game, const Card* card)
{
    std::vector<std::string> names;
    for (int cell = 1; cell <= kCellCount; ++cell) {
        std::string name = game + ": row " + std::to_string((cell - 1) / 5 + 1) + ", " + "BINGO"[columnOf(cell)];
        const Marking bit = cellBit(cell);
        if (cell == kCentreCell) {
            names.push_back(name + ", free");
            continue;
        }
        if (card) {
            const std::string& caption = card->cells[static_cast<std::size_t>(cell)].number;
            const auto n = wholeNumber(caption);
            name += " " + (n ? std::to_string(*n) : caption);
        }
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

Verdict::Kind verdictOf(std::string_view said)
{
    // Whole words in any case: "no" in "Bingo" or "nobody" says nothing.
    bool good = false;
    bool notGood = false;
    std::string word;
    const auto endWord = [&] {
        good = good || word == "good";
        notGood = notGood || word == "no" || word == "not" || word == "sorry";
        word.clear();
    };
    for (const char c : said) {
        if (std::isalpha(static_cast<unsigned char>(c)))
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        else
            endWord();
    }
    endWord();
    return notGood ? Verdict::Kind::NotGood : good ? Verdict::Kind::Good : Verdict::Kind::Unclear;
}

std::string clockText(TimeOfDay at)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", (at / 3600) % 24, (at / 60) % 60, at % 60);
    return text;
}

BoardPresenter::BoardPresenter(CardModel& model, std::function<TimeOfDay()> now, std::function<void()> refreshSoon)
    : model_(model), now_(std::move(now)), refreshSoon_(std::move(refreshSoon))
{
    for (auto& toGo : lastToGo_)
        toGo.fill(kNeverComplete);
    model_.addObserver(this);
}

BoardPresenter::~BoardPresenter() { model_.removeObserver(this); }

void BoardPresenter::changed()
{
    if (refreshDue_)
        return;
    refreshDue_ = true;
    if (refreshSoon_)
        refreshSoon_();
}

void BoardPresenter::cellChanged(int, int) { changed(); }
void BoardPresenter::registrationChanged(int) { changed(); }
void BoardPresenter::selectorTextChanged(Selector) { changed(); }
void BoardPresenter::hostNameChanged() { changed(); }

void BoardPresenter::claimsHeldChanged() { changed(); }

void BoardPresenter::claimMade(const Claim& claim)
{
    const std::string words = claimWords(claim, model_.status().hostName());
    // Kept once the event that made it is done with the chat: a claim made in
    // an automark pass follows the call that completed the card, which the
    // board is told of after the pass.
    claims_.push_back({now_(), words, true, 0});
    alerts_.push_back({words, BoardAlert::Kind::Claim});
    changed();
}

void BoardPresenter::keepClaims()
{
    for (Heard& claim : claims_) {
        claim.end = chatStart_ + chat_.size();
        keep(std::move(claim));
    }
    claims_.clear();
}

void BoardPresenter::keep(Heard heard)
{
    heard_.push_back(std::move(heard));
    while (heard_.size() > kKeptLines)
        heard_.pop_front();
}

void BoardPresenter::chatRead(std::string_view chat)
{
    const auto lines = arrivals_.newLines(chat, std::numeric_limits<std::size_t>::max());
    if (lines.empty() && chatRead_)
        return;
    chatRead_ = true;
    const TimeOfDay at = lines.empty() ? 0 : now_();
    for (const std::string_view line : lines) {
        chat_.append(line);
        keep({at, std::string(withoutLineEnd(line)), false, chatStart_ + chat_.size()});
    }
    keepClaims();
    // Cut back now and then rather than at every line: the copy moves at
    // most once per kChatLimit characters read.
    if (chat_.size() > 2 * kChatLimit) {
        const std::size_t cut = keptFrom(chat_, kChatLimit);
        chat_.erase(0, cut);
        chatStart_ += cut;
    }
    changed();
}

void BoardPresenter::followGame()
{
    // The last kChatLimit characters from a line start, as automark's copy holds them.
    std::string_view chat = chat_;
    chat.remove_prefix(keptFrom(chat, kChatLimit));
    const std::uint64_t start = chatStart_ + (chat_.size() - chat.size());
    const std::string& named = model_.status().hostName();
    const std::string_view game = cutAtLastNewGame(chat, named);
    const bool seen = game.data() != chat.data() || game.size() != chat.size();
    const std::uint64_t end =
        seen ? start + (game.data() ? static_cast<std::uint64_t>(game.data() - chat.data()) : chat.size()) : 0;
    if (seen != markerSeen_ || end != markerEnd_) {
        // Another game: the time its marker came, who said it; the player's steps through the pictures start over.
        markerSeen_ = seen;
        markerEnd_ = end;
        markerTimeKnown_ = false;
        starter_.clear();
        choices_ = {};
        for (auto it = heard_.rbegin(); seen && it != heard_.rend(); ++it)
            if (!it->claim && it->end == end) {
                markerAt_ = it->at;
                markerTimeKnown_ = true;
                starter_ = speakerOf(it->text);
                break;
            }
    }
    host_ = named.empty() || named == kHostUnknown ? starter_ : named;
}

const Announcement& BoardPresenter::announced()
{
    followGame();
    return announcement(host_);
}

void BoardPresenter::step(Selector which, int by)
{
    const PatternPicture& shown = which == Selector::BingoGames ? state_.bingo : state_.jackpot;
    if (shown.count < 2)
        return;
    Choice& choice = choices_[slotOf(which)];
    const std::string& game = model_.status().selectorText(which);
    // Steps not yet shown count too.
    const int from = choice.game == game && choice.index >= 0 ? choice.index : shown.index;
    choice = {game, ((from + by) % shown.count + shown.count) % shown.count};
    changed();
}

std::vector<BoardAlert> BoardPresenter::refresh()
{
    refreshDue_ = false;
    keepClaims();
    std::vector<BoardAlert> alerts = std::move(alerts_);
    alerts_.clear();

    const WindowStatus& status = model_.status();
    const Game* games[kSlots] = {findGame(bingoGameTable(), status.bingoGamesText()),
                                 findGame(jackpotGameTable(), status.jackpotGamesText())};
    followGame();
    const std::string host = host_;
    state_.calls = callsThisGame(chat_, host);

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
        line.bingo = games[0] ? toGoText(s.of[0], card) : "-";
        line.jackpot = games[1] ? toGoText(s.of[1], card) : "-";
        line.bingoOneAway = games[0] && s.of[0].toGo == 1;
        line.jackpotOneAway = games[1] && s.of[1].toGo == 1;
        state_.standings.push_back(std::move(line));
    }

    for (std::size_t g = 0; g < kSlots; ++g) {
        const Selector which = g == 0 ? Selector::BingoGames : Selector::JackpotGames;
        const Standings* best = nullptr;
        for (const Standings& s : cards)
            if (!best || closerThan(s.of[g], best->of[g]))
                best = &s;
        (g == 0 ? state_.bingo : state_.jackpot) = picture(which, games[g], best ? best->card : 0);

        // A card that has come one call away from the game it had before.
        ToGoByCard toGo;
        toGo.fill(kNeverComplete);
        for (const Standings& s : cards)
            toGo[static_cast<std::size_t>(s.card)] = s.of[g].toGo;
        const std::string name = games[g] ? gameName(*games[g]) : std::string();
        if (games[g] && lastGame_[g] == name)
            for (const Standings& s : cards)
                if (s.of[g].toGo == 1 && lastToGo_[g][static_cast<std::size_t>(s.card)] > 1)
                    alerts.push_back({"Card " + std::to_string(s.card) + " is one call away from " + name +
                                      ": waiting on " +
                                      waitingNumbers(s.of[g].waiting, captionsOf(model_.cards().card(s.card))),
                                      BoardAlert::Kind::OneAway});
        lastGame_[g] = name;
        lastToGo_[g] = toGo;
    }

    computeWords(host);
    computeAdvice(host, games[0], games[1]);
    state_.verdict = computeVerdict(host);
    if (state_.verdict.kind != Verdict::Kind::None && state_.verdict != lastVerdict_)
        alerts.push_back({state_.verdict.text, BoardAlert::Kind::Verdict, state_.verdict.kind});
    lastVerdict_ = state_.verdict;
    return alerts;
}

PatternPicture BoardPresenter::picture(Selector which, const Game* game, int bestCard)
{
    PatternPicture p;
    const std::string& text = model_.status().selectorText(which);
    p.title = std::string(which == Selector::BingoGames ? "Bingo: " : "Jackpot: ") +
              (game ? text : std::string("no game selected"));
    Choice& choice = choices_[slotOf(which)];
    if (choice.game != text)
        choice = {text, -1};
    if (!game) {
        p.cellNames = spokenCells(p, "No game", nullptr);
        return p;
    }

    p.known = true;
    p.card = bestCard;
    const Marking marks = (bestCard ? markingOf(model_.cards().card(bestCard)) : 0) | kCentreBit;
    p.marked = bestCard ? marks : 0;
    const GamePattern& pattern = GamePattern::of(*game);
    const Marking nearest = pattern.nearest(marks);
    if (pattern.listed()) {
        const auto& all = pattern.arrangements();
        p.count = static_cast<int>(all.size());
        const int nearestIndex = static_cast<int>(std::find(all.begin(), all.end(), nearest) - all.begin());
        p.index = choice.index >= 0 && choice.index < p.count ? choice.index : nearestIndex;
        p.shown = all[static_cast<std::size_t>(p.index)];
        p.nearest = p.index == nearestIndex;
    } else {
        p.shown = nearest;
        p.rule = pattern.rule();
    }

    const int missing = std::popcount(p.shown & ~marks & kMarkableCells);
    if (!bestCard)
        p.caption = "No card registered";
    else if (missing == 0)
        p.caption = "Complete on card " + std::to_string(bestCard);
    else
        p.caption = "Card " + std::to_string(bestCard) + ": " + std::to_string(missing) + " to go" +
                    (p.nearest ? "" : " on this one");
    p.cellNames = spokenCells(p, gameName(*game), bestCard ? &model_.cards().card(bestCard) : nullptr);
    return p;
}

void BoardPresenter::computeWords(const std::string& host)
{
    state_.words.clear();
    for (auto it = heard_.rbegin(); it != heard_.rend() && state_.words.size() < kShownWords; ++it) {
        if (it->claim) {
            state_.words.push_back({clockText(it->at), it->text, true});
        } else if (const auto said = hostLineOf(it->text, host)) {
            state_.words.push_back(
                {clockText(it->at), (said->esp ? "ESP: " : "") + std::string(withoutTrailingBlanks(said->said)), false});
        }
    }
    std::reverse(state_.words.begin(), state_.words.end());
}

const Announcement& BoardPresenter::announcement(const std::string& host)
{
    // The host's first lines after the marker, each read once: the game is
    // announced as it starts, and a later line may well name the next game.
    if (host != announcementHost_ || markerEnd_ != announcementMarker_ || !markerSeen_) {
        announcementHost_ = host;
        announcementMarker_ = markerSeen_ ? markerEnd_ : 0;
        announced_ = {};
        announcementRead_ = announcementMarker_;
        announcementLines_ = 0;
    }
    if (!markerSeen_)
        return announced_;
    auto it = std::upper_bound(heard_.begin(), heard_.end(), announcementRead_,
                               [](std::uint64_t read, const Heard& h) { return read < h.end; });
    for (; it != heard_.end() && announcementLines_ < kAnnouncementLines; ++it) {
        if (it->claim)
            continue;
        announcementRead_ = it->end;
        const auto said = hostLineOf(it->text, host);
        if (!said)
            continue;
        ++announcementLines_;
        const Announcement named = announcedGames(said->said);
        if (!announced_.bingo)
            announced_.bingo = named.bingo;
        if (!announced_.jackpot)
            announced_.jackpot = named.jackpot;
    }
    return announced_;
}

Verdict BoardPresenter::computeVerdict(const std::string& host) const
{
    auto claim = std::find_if(heard_.rbegin(), heard_.rend(), [](const Heard& h) { return h.claim; });
    if (claim == heard_.rend())
        return {};
    for (auto it = claim.base(); it != heard_.end(); ++it)
        if (const auto said = hostLineOf(it->text, host); said && !it->claim) {
            const std::string text(withoutTrailingBlanks(said->said));
            return {verdictOf(text), text};
        }
    return {};
}

bool BoardPresenter::marksFromBefore() const
{
    if (!markerSeen_)
        return false;
    const CallBoard& thisGame = state_.calls.called;
    // Numbers the card still holds as called keep being marked by automark.
    for (int n = 1; n <= 75; ++n)
        if (model_.callBoard().isCalled(n) && !thisGame.isCalled(n))
            return true;
    for (int card = 1; card <= kCardCount; ++card) {
        if (!model_.cards().isRegistered(card))
            continue;
        for (int cell = 1; cell <= kCellCount; ++cell) {
            if (cell == kCentreCell || !isMarked(model_.cards().mark(card, cell)))
                continue;
            const auto n = callBoardIndex(model_.cards().number(card, cell));
            if (n && !thisGame.isCalled(*n))
                return true;
        }
    }
    return false;
}

void BoardPresenter::computeAdvice(const std::string& host, const Game* bingo, const Game* jackpot)
{
    const Announcement& announced = announcement(host);

    if (!chatRead_) {
        state_.notice = "The chat is not read yet: activate automark.";
    } else if (!markerSeen_) {
        state_.notice = "No new game started in the chat yet.";
    } else {
        state_.notice = markerTimeKnown_ ? "New game at " + clockText(markerAt_) : std::string("New game");
        if (announced.bingo)
            state_.notice += ": " + gameName(*announced.bingo);
        if (announced.jackpot)
            state_.notice += std::string(announced.bingo ? ", " : ": ") + "jackpot " + gameName(*announced.jackpot);
    }

    state_.announced = announced;
    std::vector<std::string> advice;
    state_.offerNextGame = model_.claimsHeld() || marksFromBefore();
    bool anyRegistered = false;
    for (int card = 1; card <= kCardCount; ++card)
        anyRegistered = anyRegistered || model_.cards().isRegistered(card);
    if (state_.offerNextGame)
        advice.push_back("New game: your cards still hold the last game's marks. Next Game (F2)");
    else if (!anyRegistered)
        advice.push_back("No card is registered: click \"Register Card\" under a card.");
    // A selector set to "| -None- |" is the player's choice, or the card's after a claim: no advice.
    const WindowStatus& status = model_.status();
    if (announced.bingo && announced.bingo != bingo && status.bingoGamesText() != kNoGame)
        advice.push_back("The host announced " + gameName(*announced.bingo) + ": pick it in Bingo Game.");
    if (announced.jackpot && announced.jackpot != jackpot && status.jackpotGamesText() != kNoGame)
        advice.push_back("The jackpot is " + gameName(*announced.jackpot) + ": pick it in Jackpot Game.");
    if (markerSeen_ && anyRegistered && !bingo && !announced.bingo && status.bingoGamesText() != kNoGame)
        advice.push_back("The host has named no game yet: pick it in Bingo Game when it is announced.");
    state_.advice.clear();
    for (const std::string& a : advice)
        state_.advice += (state_.advice.empty() ? "" : "\n") + a;
}

} // namespace bingo
