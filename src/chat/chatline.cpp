#include "chat/chatline.h"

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

} // namespace bingo
