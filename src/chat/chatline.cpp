#include "chat/chatline.h"

#include <cstdint>
#include <cstring>

namespace bingo {

std::optional<ChatLine> readChatLine(std::string_view line)
{
    line = withoutLineEnd(line);
    const std::size_t end = line.find(kSpeakerEnd);
    if (end == std::string_view::npos)
        return std::nullopt;
    return ChatLine{line.substr(0, end), line.substr(end + kSpeakerEnd.size())};
}

std::optional<std::string_view> saidBy(std::string_view line, std::string_view speaker, bool esp)
{
    // A name holding ":  " speaks no line: its first ":  " would end the speaker.
    if (speaker.empty() || speaker.find(kSpeakerEnd) != std::string_view::npos)
        return std::nullopt;
    // Aloud, the speaker is nobody's ESP: "ESP from X" said nothing aloud.
    if (!esp && speaker.starts_with(kEspPrefix))
        return std::nullopt;
    if (esp) {
        if (!line.starts_with(kEspPrefix))
            return std::nullopt;
        line.remove_prefix(kEspPrefix.size());
    }
    // With no ":  " in the speaker, none can start inside it or across its
    // end either, so the prefix test finds the same speaker as readChatLine.
    if (line.size() < speaker.size() + kSpeakerEnd.size() || !line.starts_with(speaker)
        || line.substr(speaker.size(), kSpeakerEnd.size()) != kSpeakerEnd)
        return std::nullopt;
    return withoutLineEnd(line.substr(speaker.size() + kSpeakerEnd.size()));
}

std::string_view withoutLineEnd(std::string_view line)
{
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    return line;
}

std::size_t lineStart(std::string_view chat, std::size_t at)
{
    if (at == 0)
        return 0;
    const std::size_t feed = chat.rfind('\n', at - 1);
    return feed == std::string_view::npos ? 0 : feed + 1;
}

std::size_t nextLineStart(std::string_view chat, std::size_t at)
{
    const std::size_t feed = chat.find('\n', at);
    return feed == std::string_view::npos ? chat.size() : feed + 1;
}

std::size_t nextLineStartingWith(std::string_view chat, std::size_t at, char first)
{
    if (at >= chat.size())
        return std::string_view::npos;
    if (chat[at] == first && (at == 0 || chat[at - 1] == '\n'))
        return at;
    // A line starts after each line feed. Sixteen bytes at a time, each feed
    // is tested together with the byte after it: the usual chat line, much
    // shorter than the chat, then costs no search of its own.
    using Bytes = char __attribute__((vector_size(16)));
    const char* const bytes = chat.data();
    const std::size_t last = chat.size() - 1; // a feed in the last byte starts no line
    std::size_t i = at;
    for (; i + 16 <= last; i += 16) {
        Bytes feeds;
        Bytes nexts;
        std::memcpy(&feeds, bytes + i, sizeof feeds);
        std::memcpy(&nexts, bytes + i + 1, sizeof nexts);
        const auto hits = (feeds == '\n') & (nexts == first);
        std::uint64_t halves[2];
        std::memcpy(halves, &hits, sizeof halves);
        if ((halves[0] | halves[1]) != 0)
            break; // the byte-by-byte walk below finds which
    }
    for (; i < last; ++i)
        if (bytes[i] == '\n' && bytes[i + 1] == first)
            return i + 1;
    return std::string_view::npos;
}

} // namespace bingo
