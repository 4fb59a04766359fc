/*
 * Reads and writes the INI-shaped preference text whose values are keyed by "section/key". Reading
 * walks the bytes one line at a time, remembers the last section header, and joins it to each key
 * found under it. Writing goes through the sorted map twice. First come keys with no slash. Then
 * each run of keys sharing a section prefix comes under one header, and the map's ordering keeps
 * such a run together.
 */
#include "storage/preferencelines.h"

namespace bingo {

namespace {

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    // Example: "  ab \t" gives first 2 and last 3, so the result is "ab"; all-blank text returns
    // an empty view.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool holdsLineEnd(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

} // namespace

PreferenceValues readPreferenceLines(std::string_view bytes)
{
    PreferenceValues values;
    std::string section;
    while (!bytes.empty()) {
        const auto end = bytes.find('\n');
        std::string_view line = trimmed(bytes.substr(0, end));
        // A last line with no '\n' consumes the rest of the bytes, so the loop always ends.
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line = trimmed(line.substr(0, line.size() - 1));
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            // "[]" gives an empty section, so the keys after it are stored without any prefix.
            section = std::string(trimmed(line.substr(1, line.size() - 2)));
            continue;
        }
        const auto equals = line.find('=');
        // An empty line has no '=', so the check on front() is never reached for it.
        if (equals == std::string_view::npos || line.front() == ';' || line.front() == '#')
            continue;
        const std::string_view key = trimmed(line.substr(0, equals));
        if (key.empty())
            continue;
        // Example: "open = true" under "[board]" becomes "board/open" = "true"; a later duplicate
        // overwrites it.
        values[section.empty() ? std::string(key) : section + '/' + std::string(key)] =
            std::string(trimmed(line.substr(equals + 1)));
    }
    return values;
}

std::string writePreferenceLines(const PreferenceValues& values)
{
    // Keys outside any section first: after a section header they would join it.
    std::string bytes;
    for (const auto& [name, value] : values)
        if (name.find('/') == std::string::npos && !holdsLineEnd(name) && !holdsLineEnd(value))
            bytes += name + '=' + value + '\n';
    std::string section;
    for (const auto& [name, value] : values) {
        const auto slash = name.find('/');
        if (slash == std::string::npos || holdsLineEnd(name) || holdsLineEnd(value))
            continue;
        const std::string keySection = name.substr(0, slash);
        if (keySection != section) {
            // A blank line separates sections, but none is written before the first thing in the
            // file.
            if (!bytes.empty())
                bytes += '\n';
            bytes += '[' + keySection + "]\n";
            section = keySection;
        }
        bytes += name.substr(slash + 1) + '=' + value + '\n';
    }
    return bytes;
}

} // namespace bingo
