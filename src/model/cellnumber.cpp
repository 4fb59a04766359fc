/*
 * Reads captions as numbers: wholeNumber trims spaces and accepts only digits, and callBoardIndex
 * narrows its result to 1..99.
 */
#include "model/cellnumber.h"

namespace bingo {

std::optional<int> wholeNumber(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return std::nullopt;
    const auto last = text.find_last_not_of(' ');
    const auto digits = text.substr(first, last - first + 1);
    // Nine digits keep the value below 1,000,000,000, so it cannot overflow an int.
    if (digits.size() > 9)
        return std::nullopt;
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<int> callBoardIndex(std::string_view caption)
{
    const auto v = wholeNumber(caption);
    // "0", "100" or "abc" give nothing.
    if (!v || *v < 1 || *v > 99)
        return std::nullopt;
    return v;
}

bool blankOrEmpty(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

} // namespace bingo
