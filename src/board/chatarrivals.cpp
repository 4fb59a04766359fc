#include "board/chatarrivals.h"

#include <algorithm>

namespace bingo {

std::size_t ChatArrivals::unreadFrom(std::string_view whole) const
{
    if (tail_.empty())
        return 0;
    // Grown at the end only: the last read ends where it ended.
    if (readEnd_ <= whole.size() && whole.substr(readEnd_ - tail_.size(), tail_.size()) == tail_)
        return readEnd_;
    // Nothing new, the start perhaps cut.
    if (whole.ends_with(tail_))
        return whole.size();
    // Cut at the start and grown: the last read is found from the end back,
    // which stops after the few new lines.
    const std::size_t at = whole.rfind(tail_);
    return at == std::string_view::npos ? 0 : at + tail_.size();
}

std::vector<std::string_view> ChatArrivals::newLines(std::string_view chat, std::size_t most)
{
    const std::size_t lastEnd = chat.rfind('\n');
    if (lastEnd == std::string_view::npos)
        return {};
    const std::string_view whole = chat.substr(0, lastEnd + 1);
    const std::size_t from = unreadFrom(whole);

    // The new lines from the end back, as far as `most`.
    std::vector<std::string_view> lines;
    for (std::size_t end = whole.size(); end > from && lines.size() < most;) {
        const std::size_t previous = end >= 2 ? whole.rfind('\n', end - 2) : std::string_view::npos;
        const std::size_t start = previous == std::string_view::npos || previous < from ? from : previous + 1;
        lines.push_back(whole.substr(start, end - start));
        end = start;
    }
    std::reverse(lines.begin(), lines.end());

    const std::size_t keep = std::min(whole.size(), kTailLength);
    tail_.assign(whole.substr(whole.size() - keep));
    readEnd_ = whole.size();
    return lines;
}

} // namespace bingo
