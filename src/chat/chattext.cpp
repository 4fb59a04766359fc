#include "chat/chattext.h"

#include <algorithm>
#include <array>

namespace bingo {

namespace {

// A byte that continues a character rather than starting one.
bool continues(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

} // namespace

void appendUtf8(std::string& text, char32_t code)
{
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::size_t characterCount(std::string_view text)
{
    // Every character has one byte that continues none. A full chat is
    // counted on every automark pass, so the continuation bytes are tallied
    // in sixteen byte-wide counters, each emptied before it could overflow:
    // a loop the compiler makes into vector instructions, ten times quicker
    // than a byte at a time.
    constexpr std::size_t kLanes = 16;
    constexpr std::size_t kBlock = 255 * kLanes;
    std::size_t continuations = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.size(), at + kBlock);
        std::array<unsigned char, kLanes> tally{};
        for (; at + kLanes <= end; at += kLanes)
            for (std::size_t lane = 0; lane < kLanes; ++lane)
                tally[lane] += continues(text[at + lane]) ? 1 : 0;
        for (; at < end; ++at)
            continuations += continues(text[at]) ? 1 : 0;
        for (const unsigned char t : tally)
            continuations += t;
    }
    return text.size() - continuations;
}

std::size_t lastCharactersStart(std::string_view text, std::size_t count)
{
    // No text has more characters than bytes: the usual chat needs no walk.
    if (text.size() <= count)
        return 0;
    // Every character has one starting byte. Going back as many bytes as
    // there are starts still to pass never passes too many, so the bytes are
    // counted a stretch at a time (the board does this for a full chat after
    // every call), and the last few a byte at a time, to stop on the start.
    constexpr std::size_t kByByte = 64;
    std::size_t at = text.size();
    while (count > kByByte && at > 0) {
        const std::size_t stretch = std::min(at, count);
        at -= stretch;
        count -= characterCount(text.substr(at, stretch));
    }
    while (at > 0 && count > 0) {
        --at;
        if (!continues(text[at]))
            --count;
    }
    // A run of continuation bytes with no start belongs to the character before.
    return count == 0 ? at : 0;
}

std::string_view firstCharacters(std::string_view text, std::size_t count)
{
    std::size_t at = 0;
    for (std::size_t seen = 0; at < text.size(); ++at) {
        if (!continues(text[at]) && seen++ == count)
            break;
    }
    return text.substr(0, at);
}

bool isValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        char32_t code = 0;
        char32_t least = 0;
        if ((lead & 0xE0) == 0xC0) {
            length = 2, code = lead & 0x1F, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, code = lead & 0x0F, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, code = lead & 0x07, least = 0x10000;
        } else {
            return false;
        }
        if (text.size() - i < length)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            if (!continues(text[i + k]))
                return false;
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

bool isAvatarName(std::string_view name)
{
    return !name.empty() && isValidUtf8(name) && characterCount(name) <= kMaxNameCharacters;
}

} // namespace bingo
