/*
 * Finds which bingo game and which jackpot game a host's line names. The first whole word
 * "jackpot" splits the line: the jackpot game is sought only from that word to the next , ; . or
 * !, and the bingo game before the word or, failing that, after that clause. Without the word, the
 * whole line is searched for a bingo game.
 */
#include "board/announcement.h"

#include <algorithm>
#include <cctype>
#include <span>
#include <string>

namespace bingo {

namespace {

// Names this long or shorter must match with the same case; longer names match in any case.
constexpr std::size_t kExactUpTo = 3;

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
bool isWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// Whether `name` stands at `at` as a whole word: "line" at the start of "lines" fails, since the
// name's last character and the 's' after it are both letters. A name that starts or ends with a
// non-word character needs no boundary on that side.
bool namedAt(std::string_view text, std::size_t at, std::string_view name)
{
    if (at + name.size() > text.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char a = text[at + i];
        const char b = name[i];
        if (name.size() > kExactUpTo ? lower(a) != lower(b) : a != b)
            return false;
    }
    const bool startsClean = at == 0 || !isWordCharacter(text[at - 1]) || !isWordCharacter(name.front());
    const std::size_t end = at + name.size();
    const bool endsClean = end == text.size() || !isWordCharacter(text[end]) || !isWordCharacter(name.back());
    return startsClean && endsClean;
}

// The first game of `table` named in `text`, the longest name at that place.
const Game* firstNamed(std::string_view text, std::span<const Game> table)
{
    // The leftmost position wins, so an earlier name beats a longer name found later in the text.
    for (std::size_t at = 0; at < text.size(); ++at) {
        const Game* found = nullptr;
        for (const Game& game : table)
            if ((!found || game.name.size() > found->name.size()) && namedAt(text, at, game.name))
                found = &game;
        if (found)
            return found;
    }
    return nullptr;
}

} // namespace

Announcement announcedGames(std::string_view said)
{
    // Lowering changes no lengths, so positions found in `folded` are used on `said` below.
    std::string folded(said);
    for (char& c : folded)
        c = lower(c);
    constexpr std::string_view kJackpot = "jackpot";
    std::size_t clauseStart = std::string::npos;
    // Only a "jackpot" standing as a word of its own splits the line; "jackpots" is passed over.
    for (std::size_t at = folded.find(kJackpot); at != std::string::npos; at = folded.find(kJackpot, at + 1))
        if (namedAt(folded, at, kJackpot)) {
            clauseStart = at;
            break;
        }
    Announcement announced;
    if (clauseStart == std::string::npos) {
        announced.bingo = firstNamed(said, bingoGameTable());
        return announced;
    }
    const std::size_t nameStart = clauseStart + kJackpot.size();
    const std::size_t clauseEnd = std::min(said.find_first_of(",;.!", nameStart), said.size());
    announced.jackpot = firstNamed(said.substr(nameStart, clauseEnd - nameStart), jackpotGameTable());
    announced.bingo = firstNamed(said.substr(0, clauseStart), bingoGameTable());
    if (!announced.bingo && clauseEnd < said.size())
        announced.bingo = firstNamed(said.substr(clauseEnd), bingoGameTable());
    return announced;
}

} // namespace bingo
