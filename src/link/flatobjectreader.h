#pragma once

#include <optional>
#include <string_view>

#include "link/lineobject.h"

namespace bingo {

// The quick reading of a line from the world side, for its usual shape: one
// flat object of strings, plain counts, booleans and nulls, its strings
// decoded straight into the card's text in one pass. It refuses (nothing)
// whatever it does not fully understand — a nested value, a signed or
// fractional number, an escaped lone surrogate, a control byte or a byte
// that is not UTF-8 inside a string — and Qt's reader then decides. Where it
// accepts, it reads exactly what Qt's reader reads.
std::optional<LineObject> readFlatObject(std::string_view line);

} // namespace bingo
