/*
 * Keeps timed chat lines and the player's claims in a bounded deque, plus a trimmed copy of the
 * whole lines read. read takes each new line from ChatArrivals, appends it to the copy and stores
 * it with its end offset in all chat read. Claims wait in claims_ until keepClaims files them with
 * the chat's current end, after the lines they answer. Trims advance chatStart_, so stored offsets
 * stay comparable.
 */
#include "board/heardlines.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <limits>

#include "chat/chatline.h"
#include "chat/chattext.h"
#include "chat/hostlines.h"
#include "chat/newgame.h"

namespace bingo {

namespace {

std::string_view withoutTrailingBlanks(std::string_view text)
{
    // Only spaces are stripped; tabs stay.
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// Where the chat's last `characters` characters begin, moved on to a line start.
std::size_t keptFrom(std::string_view chat, std::size_t characters)
{
    const std::size_t from = lastCharactersStart(chat, characters);
    // If `from` already starts a line, nextLineStart from from - 1 returns `from` itself;
    // otherwise the partial line is skipped.
    return from == 0 ? 0 : nextLineStart(chat, from - 1);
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
    // A refusal word outweighs "good": "not good" and "good, sorry" both give NotGood.
    return notGood ? Verdict::Kind::NotGood : good ? Verdict::Kind::Good : Verdict::Kind::Unclear;
}

std::string clockText(TimeOfDay at)
{
    char text[16];
    // `at` counts seconds and hours wrap at 24, so 90061 gives "01:01:01".
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", (at / 3600) % 24, (at / 60) % 60, at % 60);
    return text;
}

void HeardLines::keep(Heard heard)
{
    heard_.push_back(std::move(heard));
    // Claims count toward kKeptLines too; the oldest entries go first.
    while (heard_.size() > kKeptLines)
        heard_.pop_front();
}

// `end` stays 0 until keepClaims sets it.
void HeardLines::claimMade(TimeOfDay at, std::string words) { claims_.push_back({at, std::move(words), true, 0}); }

void HeardLines::keepClaims()
{
    for (Heard& claim : claims_) {
        claim.end = chatStart_ + chat_.size();
        keep(std::move(claim));
    }
    claims_.clear();
}

bool HeardLines::read(std::string_view chat, const std::function<TimeOfDay()>& now)
{
    const auto lines = arrivals_.newLines(chat, std::numeric_limits<std::size_t>::max());
    // Claims made meanwhile keep waiting; only the first read counts as a change without lines.
    if (lines.empty() && chatRead_)
        return false;
    chatRead_ = true;
    const TimeOfDay at = lines.empty() ? 0 : now();
    for (const std::string_view line : lines) {
        chat_.append(line);
        // `end` is the offset just past the line in all chat read, so ends rise line by line.
        keep({at, std::string(withoutLineEnd(line)), false, chatStart_ + chat_.size()});
    }
    keepClaims();
    // Cut back now and then rather than at every line: the copy moves at
    // most once per kChatLimit characters read.
    if (chat_.size() > 2 * kChatLimit) {
        const std::size_t cut = keptFrom(chat_, kChatLimit);
        chat_.erase(0, cut);
        // Growing chatStart_ by the cut keeps every stored `end` meaning the same place.
        chatStart_ += cut;
    }
    return true;
}

HeardLines::Chat HeardLines::kept() const
{
    std::string_view chat = chat_;
    chat.remove_prefix(keptFrom(chat, kChatLimit));
    return {chat, chatStart_ + (chat_.size() - chat.size())};
}

std::vector<TimedLine> HeardLines::words(const std::string& host, std::size_t most) const
{
    std::vector<TimedLine> words;
    // Claims count toward `most` as host lines do; collected newest first, then reversed.
    for (auto it = heard_.rbegin(); it != heard_.rend() && words.size() < most; ++it) {
        if (it->claim) {
            words.push_back({clockText(it->at), it->text, true});
        } else if (const auto said = hostLineOf(it->text, host)) {
            words.push_back(
                {clockText(it->at), (said->esp ? "ESP: " : "") + std::string(withoutTrailingBlanks(said->said)), false});
        }
    }
    std::reverse(words.begin(), words.end());
    return words;
}

HeardLines::Answer HeardLines::verdict(const std::string& host) const
{
    auto claim = std::find_if(heard_.rbegin(), heard_.rend(), [](const Heard& h) { return h.claim; });
    if (claim == heard_.rend())
        return {};
    Answer answer;
    // base() is the entry after the claim; the walk goes on past a verdict only to see a later
    // new-game line.
    for (auto it = claim.base(); it != heard_.end() && !answer.newGameSince; ++it) {
        const auto said = hostLineOf(it->text, host);
        if (!said)
            continue;
        // A new-game line before any other host line leaves the verdict at None.
        if (!said->esp && startsNewGame({host, said->said})) {
            answer.newGameSince = true;
        } else if (answer.verdict.kind == Verdict::Kind::None) {
            const std::string text(withoutTrailingBlanks(said->said));
            answer.verdict = {verdictOf(text), text};
        }
    }
    return answer;
}

} // namespace bingo
