#include "storage/delimitedline.h"

namespace bingo {
namespace {

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

enum class ItemEnd { Comma, Line, Data };

struct Item {
    std::string text;
    ItemEnd end;
};

// Reads the item that starts at pos and leaves pos after its terminator.
Item readItem(std::string_view bytes, std::size_t& pos)
{
    while (pos < bytes.size() && isBlank(bytes[pos]))
        ++pos;
    std::string text;
    if (pos < bytes.size() && bytes[pos] == '"') {
        const auto close = bytes.find('"', pos + 1);
        if (close == std::string_view::npos) {
            // An unclosed quote swallows the rest, line ends included.
            text = bytes.substr(pos + 1);
            pos = bytes.size();
            return {text, ItemEnd::Data};
        }
        text = bytes.substr(pos + 1, close - pos - 1);
        pos = close + 1;
        // Whatever stands between the closing quote and the item's end is dropped.
        while (pos < bytes.size() && bytes[pos] != ',' && !isLineEnd(bytes[pos]))
            ++pos;
    } else {
        const auto start = pos;
        while (pos < bytes.size() && bytes[pos] != ',' && !isLineEnd(bytes[pos]))
            ++pos;
        auto end = pos;
        while (end > start && isBlank(bytes[end - 1]))
            --end;
        text = bytes.substr(start, end - start);
    }
    if (pos == bytes.size())
        return {text, ItemEnd::Data};
    if (bytes[pos] == ',') {
        ++pos;
        return {text, ItemEnd::Comma};
    }
    if (bytes[pos] == '\r' && pos + 1 < bytes.size() && bytes[pos + 1] == '\n')
        pos += 2;
    else
        ++pos;
    return {text, ItemEnd::Line};
}

} // namespace

std::string writeDelimitedLine(std::string_view text)
{
    std::string line = "1,\"";
    line += text;
    line += "\"\r\n";
    return line;
}

std::optional<std::string> readSecondItem(std::string_view bytes)
{
    if (bytes.empty())
        return std::nullopt;
    std::size_t pos = 0;
    const Item first = readItem(bytes, pos);
    // A first item that ends the data leaves no second one; after a line end
    // the second item may stand on the next line, as long as there is one.
    if (first.end == ItemEnd::Data || (first.end == ItemEnd::Line && pos == bytes.size()))
        return std::nullopt;
    return readItem(bytes, pos).text;
}

} // namespace bingo
