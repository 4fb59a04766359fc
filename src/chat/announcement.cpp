#include "chat/announcement.h"

#include <algorithm>
#include <cctype>
#include <span>
#include <string>
#include <vector>

namespace bingo {

namespace {

constexpr std::size_t kExactUpTo = 3;

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
bool isWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

std::string folded(std::string_view text)
{
    std::string f(text);
    for (char& c : f)
        c = lower(c);
    return f;
}

// A line as it is written and in lower case, read side by side.
struct Text {
    std::string_view said;
    std::string_view lowered;
};

// A game's name as it must be found: exactly when short, else in lower case.
struct Name {
    const Game* game;
    std::string sought;
    bool exact;
};

// The names of a table, made once.
const std::vector<Name>& namesOf(std::span<const Game> table)
{
    static const auto make = [](std::span<const Game> games) {
        std::vector<Name> names;
        for (const Game& game : games) {
            const bool exact = game.name.size() <= kExactUpTo;
            names.push_back({&game, exact ? std::string(game.name) : folded(game.name), exact});
        }
        return names;
    };
    static const std::vector<Name> bingo = make(bingoGameTable());
    static const std::vector<Name> jackpot = make(jackpotGameTable());
    return table.data() == bingoGameTable().data() ? bingo : jackpot;
}

bool namedAt(const Text& text, std::size_t at, const Name& name)
{
    const std::string_view in = name.exact ? text.said : text.lowered;
    if (in.compare(at, name.sought.size(), name.sought) != 0 || at + name.sought.size() > in.size())
        return false;
    const std::string_view said = text.said;
    const std::size_t end = at + name.sought.size();
    const bool startsClean = at == 0 || !isWordCharacter(said[at - 1]) || !isWordCharacter(said[at]);
    const bool endsClean = end == said.size() || !isWordCharacter(said[end]) || !isWordCharacter(said[end - 1]);
    return startsClean && endsClean;
}

// The longest name of `names` at `at`; none when no name stands there whole.
const Name* longestAt(const Text& text, std::size_t at, const std::vector<Name>& names)
{
    const Name* found = nullptr;
    for (const Name& name : names)
        if ((!found || name.sought.size() > found->sought.size()) && namedAt(text, at, name))
            found = &name;
    return found;
}

// The first game of `table` named in `text`. Where names overlap ("Plus 4
// Corners"), the longest of them: a host names one game at a time.
const Game* firstNamed(const Text& text, std::span<const Game> table)
{
    const auto& names = namesOf(table);
    for (std::size_t at = 0; at < text.said.size(); ++at) {
        const Name* found = longestAt(text, at, names);
        if (!found)
            continue;
        for (std::size_t next = at + 1; next < at + found->sought.size() && next < text.said.size(); ++next)
            if (const Name* other = longestAt(text, next, names); other && other->sought.size() > found->sought.size()) {
                found = other;
                at = next;
            }
        return found->game;
    }
    return nullptr;
}

Text part(const Text& text, std::size_t from, std::size_t to)
{
    return {text.said.substr(from, to - from), text.lowered.substr(from, to - from)};
}

} // namespace

Announcement announcedGames(std::string_view said)
{
    const std::string lowered = folded(said);
    const Text text{said, lowered};
    constexpr std::string_view kJackpot = "jackpot";
    const Name jackpotWord{nullptr, std::string(kJackpot), false};
    std::size_t clauseStart = std::string::npos;
    for (std::size_t at = lowered.find(kJackpot); at != std::string::npos; at = lowered.find(kJackpot, at + 1))
        if (namedAt(text, at, jackpotWord)) {
            clauseStart = at;
            break;
        }
    Announcement announced;
    if (clauseStart == std::string::npos) {
        announced.bingo = firstNamed(text, bingoGameTable());
        return announced;
    }
    const std::size_t nameStart = clauseStart + kJackpot.size();
    const std::size_t clauseEnd = std::min(said.find_first_of(",;.!", nameStart), said.size());
    announced.jackpot = firstNamed(part(text, nameStart, clauseEnd), jackpotGameTable());
    announced.bingo = firstNamed(part(text, 0, clauseStart), bingoGameTable());
    if (!announced.bingo && clauseEnd < said.size())
        announced.bingo = firstNamed(part(text, clauseEnd, said.size()), bingoGameTable());
    return announced;
}

} // namespace bingo
