#pragma once

#include <map>
#include <string>
#include <string_view>

namespace bingo {

// A preferences file's values by "section/key": lines "key=value" under
// "[section]" lines, in the shape of an INI file. Values are kept as written;
// no escapes, no quoting.
using PreferenceValues = std::map<std::string, std::string>;

// The values in the bytes; lines of another shape (blank, comments, no "=")
// are passed over, and of a key given twice the last one counts.
PreferenceValues readPreferenceLines(std::string_view bytes);

// The values as lines, a section header before each section's keys. A key or
// value holding a line end cannot be written as a line and is left out.
std::string writePreferenceLines(const PreferenceValues& values);

} // namespace bingo
