#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bingo {

// The one line of the program's text files: the integer 1, a comma, the text
// between double quotes, CR LF. The text is written as it is (no escaping).
std::string writeDelimitedLine(std::string_view text);

// The second of the line's two items. An item ends at a comma or at the end of
// a line; a text item that begins with a double quote runs to the next double
// quote. Nothing when the bytes end before the second item was reached.
std::optional<std::string> readSecondItem(std::string_view bytes);

} // namespace bingo
