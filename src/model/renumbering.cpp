/*
 * Builds the Yes/No text asked before a registered card's numbers change.
 */
#include "model/renumbering.h"

namespace bingo {

std::string renumberingQuestion(const std::vector<int>& cards, std::string_view doing)
{
    const bool one = cards.size() == 1;
    std::string names = one ? "Card " : "Cards ";
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // Joins with commas and " and " before the last: {2, 5, 7} reads "Cards 2, 5 and 7".
        if (i > 0)
            names += i + 1 == cards.size() ? " and " : ", ";
        names += std::to_string(cards[i]);
    }
    // One card takes singular verbs and pronouns; two or more take the plural forms.
    return names + (one ? " is" : " are") + " registered: the host holds " + (one ? "its" : "their") +
           " present numbers. With other numbers " + (one ? "it reads" : "they read") +
           " \"Register Card\" again, and the host takes a claim on " + (one ? "it" : "one of them") +
           " only after it is registered anew.\n\n" + std::string(doing) + " anyway?";
}

} // namespace bingo
