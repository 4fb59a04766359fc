#include "chat/announcement.h"

#include <cctype>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace bingo {

namespace {

constexpr std::size_t kExactUpTo = 3;
constexpr std::string_view kClauseEnds = ",;.!?";
// Words after which a name is of a game gone by...
constexpr std::string_view kPastWords[] = {"was", "were", "played", "last game", "previous game"};
// ...until one of these comes back to the game at hand.
constexpr std::string_view kPresentWords[] = {"is", "now", "this", "next"};
// The longer first, so that "jackpots" is read whole.
constexpr std::string_view kJackpotWords[] = {"jackpots", "jackpot"};

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
bool isWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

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

// A game's name as it must be found: exactly when short, else in lower case;
// and the games of either table it names.
struct Name {
    std::string sought;
    bool exact;
    const Game* bingo;
    const Game* jackpot;
};

// The names of both tables, each once, made once.
const std::vector<Name>& allNames()
{
    static const std::vector<Name> names = [] {
        std::vector<Name> made;
        const auto add = [&made](const Game& game) {
            const bool exact = game.name.size() <= kExactUpTo;
            std::string sought = exact ? std::string(game.name) : folded(game.name);
            for (const Name& name : made)
                if (name.sought == sought && name.exact == exact)
                    return;
            made.push_back({std::move(sought), exact, findGame(bingoGameTable(), game.name),
                            findGame(jackpotGameTable(), game.name)});
        };
        for (const Game& game : bingoGameTable())
            add(game);
        for (const Game& game : jackpotGameTable())
            add(game);
        return made;
    }();
    return names;
}

// Whether `sought` stands whole at `at`: as written when `exact`, else in any case.
bool standsAt(const Text& text, std::size_t at, std::string_view sought, bool exact)
{
    const std::string_view in = exact ? text.said : text.lowered;
    if (at + sought.size() > in.size() || in.compare(at, sought.size(), sought) != 0)
        return false;
    const std::string_view said = text.said;
    const std::size_t end = at + sought.size();
    // A name that begins or ends with a sign ("+ Plus Game") needs no gap there.
    const bool startsClean = at == 0 || !isWordCharacter(said[at - 1]) || !isWordCharacter(said[at]);
    const bool endsClean = end == said.size() || !isWordCharacter(said[end]) || !isWordCharacter(said[end - 1]);
    return startsClean && endsClean;
}

// The longest name standing at `at`, or none.
const Name* longestAt(const Text& text, std::size_t at)
{
    const Name* found = nullptr;
    for (const Name& name : allNames())
        if ((!found || name.sought.size() > found->sought.size()) && standsAt(text, at, name.sought, name.exact))
            found = &name;
    return found;
}

// The length of the first of `words` standing at `at` in any case; 0 when none does.
std::size_t wordAt(const Text& text, std::size_t at, std::span<const std::string_view> words)
{
    for (std::string_view word : words)
        if (standsAt(text, at, word, false))
            return word.size();
    return 0;
}

// What a name found in the line names.
enum class Role { Bingo, Jackpot, Nothing };

struct Found {
    const Name* name;
    std::size_t end;
    Role role;
};

// The one game of `role` the names found name, or two (`two`) when they name different ones.
const Game* oneGame(const std::vector<Found>& found, Role role, bool& two)
{
    const Game* game = nullptr;
    two = false;
    for (const Found& f : found) {
        const Game* named = role == Role::Bingo ? f.name->bingo : f.name->jackpot;
        if (f.role != role || !named)
            continue;
        two = two || (game && game != named);
        game = named;
    }
    return two ? nullptr : game;
}

} // namespace

Announcement announcedGames(std::string_view said)
{
    const std::string lowered = folded(said);
    const Text text{said, lowered};
    std::vector<Found> found;
    bool past = false;        // within a stretch about a game gone by
    bool jackpotAfter = false; // after the word "jackpot" in this clause
    for (std::size_t at = 0; at < said.size();) {
        if (kClauseEnds.find(said[at]) != std::string_view::npos) {
            past = jackpotAfter = false;
            ++at;
            continue;
        }
        if (const Name* name = longestAt(text, at)) {
            const std::size_t end = at + name->sought.size();
            found.push_back({name, end, past ? Role::Nothing : jackpotAfter ? Role::Jackpot : Role::Bingo});
            at = end;
            continue;
        }
        if (const std::size_t length = wordAt(text, at, kJackpotWords)) {
            jackpotAfter = true;
            // A jackpot game right before the word is the jackpot's.
            std::size_t gap = at;
            while (gap > 0 && isBlank(said[gap - 1]))
                --gap;
            if (!found.empty() && found.back().end == gap && found.back().role == Role::Bingo &&
                found.back().name->jackpot)
                found.back().role = Role::Jackpot;
            at += length;
            continue;
        }
        if (const std::size_t length = wordAt(text, at, kPastWords)) {
            past = true;
            at += length;
            continue;
        }
        if (const std::size_t length = wordAt(text, at, kPresentWords)) {
            past = false;
            at += length;
            continue;
        }
        // On to the next word, or to the next sign.
        if (isWordCharacter(said[at]))
            while (at < said.size() && isWordCharacter(said[at]))
                ++at;
        else
            ++at;
    }
    Announcement announced;
    announced.bingo = oneGame(found, Role::Bingo, announced.twoBingo);
    announced.jackpot = oneGame(found, Role::Jackpot, announced.twoJackpot);
    return announced;
}

} // namespace bingo
