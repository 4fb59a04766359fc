#include "chat/shownnames.h"

#include <cstdio>
#include <optional>

namespace bingo {

namespace {

constexpr std::string_view kFirstStrongIsolate = "\u2068";
constexpr std::string_view kPopDirectionalIsolate = "\u2069";

// A byte that does not start a character the card can read.
constexpr char32_t kNotDecoded = 0xFFFFFFFF;

struct Decoded {
    char32_t code;
    std::size_t length;
};

bool continues(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The character at `at`: valid UTF-8, or a surrogate in the three bytes the
// card keeps an unpaired one in; any other byte alone, not decoded.
Decoded decodeAt(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t length = 0;
    char32_t code = 0;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0)
        length = 2, code = lead & 0x1F, least = 0x80;
    else if ((lead & 0xF0) == 0xE0)
        length = 3, code = lead & 0x0F, least = 0x800;
    else if ((lead & 0xF8) == 0xF0)
        length = 4, code = lead & 0x07, least = 0x10000;
    else
        return {kNotDecoded, 1};
    if (text.size() - at < length)
        return {kNotDecoded, 1};
    for (std::size_t k = 1; k < length; ++k) {
        if (!continues(text[at + k]))
            return {kNotDecoded, 1};
        code = (code << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3F);
    }
    if (code < least || code > 0x10FFFF)
        return {kNotDecoded, 1};
    return {code, length};
}

// The controls (Cc, two ranges fixed for good) and the line and paragraph
// separators (Zl, Zp: one character each). A paragraph separator ends every
// isolate, so a name holding one could reorder the words after it; a line
// separator or a control breaks the sentence's line.
bool breaksSentence(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029; }

bool surrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// A name set apart, and the first character it shows as a mark.
struct Apart {
    std::string text;
    std::optional<char32_t> firstMark;
};

// `name` isolated, each character `marked` picks as its mark. A PDI of the
// name's own that matches none of its initiators would close the card's
// isolate early, and an initiator it leaves open would keep the card's words
// inside: one more FSI before for each of the first, one more PDI after for
// each of the second, so that the name starts and ends inside.
template <class Marked> Apart apart(std::string_view name, Marked marked)
{
    Apart shown;
    std::string body;
    int open = 0;  // the name's own initiators not yet matched
    int stray = 0; // the name's PDIs that matched none of its initiators
    for (std::size_t at = 0; at < name.size();) {
        const Decoded d = decodeAt(name, at);
        if (d.code != kNotDecoded && marked(d.code)) {
            body += characterMark(d.code);
            if (!shown.firstMark)
                shown.firstMark = d.code;
        } else {
            body.append(name.substr(at, d.length));
            if (d.code >= 0x2066 && d.code <= 0x2068) // LRI, RLI, FSI
                ++open;
            else if (d.code == 0x2069 && open > 0)
                --open;
            else if (d.code == 0x2069)
                ++stray;
        }
        at += d.length;
    }
    for (int k = 0; k <= stray; ++k)
        shown.text += kFirstStrongIsolate;
    shown.text += body;
    for (int k = 0; k <= open; ++k)
        shown.text += kPopDirectionalIsolate;
    return shown;
}

Apart toTellApart(std::string_view name, const UnicodeFacts& unicode)
{
    return apart(name, [&](char32_t c) { return breaksSentence(c) || surrogate(c) || unicode.unseen(c); });
}

// `name` without its characters of Cc, Cf, Zl and Zp, in NFC.
std::string seenPart(std::string_view name, const UnicodeFacts& unicode)
{
    std::string seen;
    for (std::size_t at = 0; at < name.size();) {
        const Decoded d = decodeAt(name, at);
        if (d.code == kNotDecoded || !(breaksSentence(d.code) || unicode.unseen(d.code)))
            seen.append(name.substr(at, d.length));
        at += d.length;
    }
    return unicode.composed(seen);
}

} // namespace

std::string characterMark(char32_t c)
{
    char mark[16];
    std::snprintf(mark, sizeof mark, "<U+%04X>", static_cast<unsigned>(c));
    return mark;
}

std::string isolatedName(std::string_view name) { return apart(name, breaksSentence).text; }

std::string nameToTellApart(std::string_view name, const UnicodeFacts& unicode)
{
    return toTellApart(name, unicode).text;
}

bool looksAlike(std::string_view a, std::string_view b, const UnicodeFacts& unicode)
{
    return a != b && (seenPart(a, unicode) == seenPart(b, unicode) ||
                      unicode.composed(nameToTellApart(a, unicode)) == unicode.composed(nameToTellApart(b, unicode)));
}

std::string tellApartNote(std::string_view a, std::string_view b, const UnicodeFacts& unicode)
{
    std::string note;
    if (looksAlike(a, b, unicode))
        note += "\n\nThese are two different names that look alike.";
    const auto firstMark = toTellApart(a, unicode).firstMark;
    if (const auto mark = firstMark ? firstMark : toTellApart(b, unicode).firstMark)
        note += "\n\nA code such as " + characterMark(*mark) + " stands for a character of the name that would not show.";
    return note;
}

} // namespace bingo
