/*
 * Builds the short plain texts the announcer speaks after a player's action, a host's call or a
 * new game. Card lists share one joining rule, and each function formats only the values passed to
 * it.
 */
#include "model/spokentexts.h"

namespace bingo {

namespace {

// "1", "1 and 2", "1, 2 and 3".
std::string cardList(const std::vector<int>& cards)
{
    std::string text;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (i > 0)
            text += i + 1 == cards.size() ? " and " : ", ";
        text += std::to_string(cards[i]);
    }
    return text;
}

std::string cardsWord(const std::vector<int>& cards) { return cards.size() == 1 ? "card " : "cards "; }

} // namespace

std::string callName(int number)
{
    // The guard keeps the letter index within 0..4; any number outside 1..75 is spoken bare.
    if (number < 1 || number > 75)
        return std::to_string(number);
    // Each letter covers fifteen numbers: 47 gives (47-1)/15 = 3, the letter G, so "G 47".
    return std::string(1, "BINGO"[(number - 1) / 15]) + ' ' + std::to_string(number);
}

std::string registrationSpoken(int card, bool sent)
{
    return "Card " + std::to_string(card) + (sent ? ": registration sent" : ": not sent, no host named");
}

std::string cellSpoken(int card, const std::string& call, MarkState mark)
{
    // Highlighted is the only state left after the first two tests, hence the complete-line
    // phrase.
    const char* state = mark == MarkState::Unmarked ? "not marked"
                        : mark == MarkState::Marked ? "marked"
                                                    : "marked, in a complete line";
    return "Card " + std::to_string(card) + ", " + call + ": " + state;
}

std::string centreSpoken(int card) { return "Card " + std::to_string(card) + ", free centre: always marked"; }

std::string notRegisteredSpoken(int card)
{
    return "Card " + std::to_string(card) + " is not registered: nothing marked";
}

std::string nextGameSpoken(int registered, const std::string& bingo, const std::string& jackpot)
{
    std::string text = "Next game: ";
    text += registered == 0   ? std::string("no card registered again")
            : registered == 1 ? std::string("1 card registered again")
                              : std::to_string(registered) + " cards registered again";
    // With no bingo game, the jackpot stands alone: bingo "" and jackpot "4 Corners" give "jackpot
    // 4 Corners picked".
    std::string picked = bingo;
    if (!jackpot.empty())
        picked += (picked.empty() ? "jackpot " : " and jackpot ") + jackpot;
    text += ", " + (picked.empty() ? std::string("no game picked") : picked + " picked");
    return text + ", automark on";
}

std::string dealtSpoken(int card)
{
    // Card 0 stands for every card at once.
    return (card == 0 ? std::string("All cards") : "Card " + std::to_string(card)) + ": new numbers";
}

std::string clearedSpoken(int card) { return "Card " + std::to_string(card) + " cleared"; }

std::string callSpoken(int number, const std::vector<int>& marked, const std::vector<int>& unmarked)
{
    std::string text = callName(number) + ": ";
    // Both lists empty means no registered card holds the number.
    if (marked.empty() && unmarked.empty())
        return text + "not on your cards";
    if (!marked.empty())
        text += cardsWord(marked) + cardList(marked) + " marked";
    if (!unmarked.empty())
        text += (marked.empty() ? "on " : "; on ") + cardsWord(unmarked) + cardList(unmarked) + ", not marked";
    return text;
}

std::string edgeSpoken(int card, CardEdge edge)
{
    static constexpr const char* kEdges[] = {"Left", "Right", "Top", "Bottom"};
    // The array follows the enum's order, Left, Right, Top, Bottom, so the enum's value indexes it
    // directly.
    return std::string(kEdges[static_cast<int>(edge)]) + " edge of card " + std::to_string(card);
}

} // namespace bingo
