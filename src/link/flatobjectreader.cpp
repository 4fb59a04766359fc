#include "link/flatobjectreader.h"

#include <cstdint>
#include <cstring>

#include "chat/chattext.h"

namespace bingo {

namespace {

constexpr std::uint64_t kEachByte = 0x0101010101010101ULL;
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

// Whether any of the eight bytes in `word` ends a plain run of a string: a
// backslash, a control byte (below 0x20) or a byte of a multi-byte character.
// The quote needs no test: the end of the string is found first.
bool endsPlainRun(std::uint64_t word)
{
    const std::uint64_t high = word & kHighBits;
    const std::uint64_t control = (word - kEachByte * 0x20) & ~word & kHighBits;
    const std::uint64_t slashes = word ^ (kEachByte * '\\');
    const std::uint64_t backslash = (slashes - kEachByte) & ~slashes & kHighBits;
    return (high | control | backslash) != 0;
}

bool plainByte(unsigned char c) { return c >= 0x20 && c < 0x80 && c != '\\'; }

// The length of the valid UTF-8 character starting at `s` (its first byte at
// least 0x80), or 0: no overlong form, no surrogate, nothing past U+10FFFF.
std::size_t utf8Length(std::string_view s)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const auto continues = [&](std::size_t k, unsigned char low = 0x80, unsigned char high = 0xBF) {
        return k < s.size() && byte(k) >= low && byte(k) <= high;
    };
    const unsigned char lead = byte(0);
    if (lead >= 0xC2 && lead <= 0xDF)
        return continues(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        return continues(1, low, high) && continues(2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        return continues(1, low, high) && continues(2) && continues(3) ? 4 : 0;
    }
    return 0;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Four hex digits at the start of `s`, or nothing.
std::optional<char16_t> hexUnit(std::string_view s)
{
    if (s.size() < 4)
        return std::nullopt;
    char16_t unit = 0;
    for (int k = 0; k < 4; ++k) {
        const int d = hexDigit(s[static_cast<std::size_t>(k)]);
        if (d < 0)
            return std::nullopt;
        unit = static_cast<char16_t>(unit * 16 + d);
    }
    return unit;
}

bool isHighSurrogate(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

class FlatObjectReader {
public:
    explicit FlatObjectReader(std::string_view text) : s_(text) {}

    std::optional<LineObject> read()
    {
        LineObject object;
        skipBlanks();
        if (!take('{'))
            return std::nullopt;
        skipBlanks();
        if (take('}'))
            return finished(std::move(object));
        for (;;) {
            std::string key;
            LineObject::Value value;
            skipBlanks();
            if (!readString(key))
                return std::nullopt;
            skipBlanks();
            if (!take(':'))
                return std::nullopt;
            skipBlanks();
            if (!readValue(value))
                return std::nullopt;
            object.set(std::move(key), std::move(value));
            skipBlanks();
            if (take('}'))
                return finished(std::move(object));
            if (!take(','))
                return std::nullopt;
        }
    }

private:
    std::optional<LineObject> finished(LineObject object)
    {
        skipBlanks();
        if (i_ != s_.size())
            return std::nullopt;
        return object;
    }
    bool atEnd() const { return i_ >= s_.size(); }
    char peek() const { return s_[i_]; }
    bool take(char c)
    {
        if (atEnd() || peek() != c)
            return false;
        ++i_;
        return true;
    }
    void skipBlanks()
    {
        while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r'))
            ++i_;
    }
    bool takeWord(std::string_view word)
    {
        if (s_.substr(i_).starts_with(word)) {
            i_ += word.size();
            return true;
        }
        return false;
    }

    // Where the string starting at `from` ends: its first quote not escaped.
    std::size_t closingQuote(std::size_t from) const
    {
        for (std::size_t q = s_.find('"', from); q != std::string_view::npos; q = s_.find('"', q + 1)) {
            std::size_t slashes = 0;
            while (q - slashes > from && s_[q - slashes - 1] == '\\')
                ++slashes;
            if (slashes % 2 == 0)
                return q;
        }
        return std::string_view::npos;
    }

    // The body of a string, between its quotes, decoded into `out`. The text
    // is written in place: no escape takes more bytes than it stands for, so
    // the body's length is room enough, and a chat of thousands of escaped
    // line ends pays for no growth or bounds check per piece.
    static bool decode(std::string_view body, std::string& out)
    {
        out.resize(body.size());
        char* const start = out.data();
        char* w = start;
        std::size_t run = 0; // where the bytes not yet copied start
        std::size_t j = 0;
        const auto copyRun = [&](std::size_t end) {
            std::memcpy(w, body.data() + run, end - run);
            w += end - run;
        };
        while (j < body.size()) {
            while (body.size() - j >= 8) {
                std::uint64_t word = 0;
                std::memcpy(&word, body.data() + j, 8);
                if (endsPlainRun(word))
                    break;
                j += 8;
            }
            while (j < body.size() && plainByte(static_cast<unsigned char>(body[j])))
                ++j;
            if (j == body.size())
                break;
            const auto c = static_cast<unsigned char>(body[j]);
            if (c < 0x20)
                return false;
            if (c >= 0x80) {
                // A whole character stays in the run, copied as it came.
                const std::size_t length = utf8Length(body.substr(j));
                if (length == 0)
                    return false;
                j += length;
                continue;
            }
            copyRun(j);
            const std::size_t used = escape(body.substr(j), w);
            if (used == 0)
                return false;
            j += used;
            run = j;
        }
        copyRun(body.size());
        out.resize(static_cast<std::size_t>(w - start));
        return true;
    }

    // The escape at the start of `s` written at `w`, which moves on past it;
    // how many bytes it took, or 0.
    static std::size_t escape(std::string_view s, char*& w)
    {
        if (s.size() < 2)
            return 0;
        switch (s[1]) {
        case '"': *w++ = '"'; return 2;
        case '\\': *w++ = '\\'; return 2;
        case '/': *w++ = '/'; return 2;
        case 'b': *w++ = '\b'; return 2;
        case 'f': *w++ = '\f'; return 2;
        case 'n': *w++ = '\n'; return 2;
        case 'r': *w++ = '\r'; return 2;
        case 't': *w++ = '\t'; return 2;
        case 'u': break;
        default: return 0;
        }
        const auto unit = hexUnit(s.substr(2));
        if (!unit)
            return 0;
        std::string character; // a few bytes: held in the string itself
        std::size_t used = 6;
        if (!isHighSurrogate(*unit) && !isLowSurrogate(*unit)) {
            appendUtf8(character, *unit);
        } else {
            // A pair escaped as two units is one character; a lone half is Qt's to judge.
            if (!isHighSurrogate(*unit) || s.size() < 12 || s[6] != '\\' || s[7] != 'u')
                return 0;
            const auto low = hexUnit(s.substr(8));
            if (!low || !isLowSurrogate(*low))
                return 0;
            appendUtf8(character, 0x10000 + ((char32_t(*unit) - 0xD800) << 10) + (char32_t(*low) - 0xDC00));
            used = 12;
        }
        std::memcpy(w, character.data(), character.size());
        w += character.size();
        return used;
    }

    bool readString(std::string& out)
    {
        if (!take('"'))
            return false;
        const std::size_t end = closingQuote(i_);
        if (end == std::string_view::npos || !decode(s_.substr(i_, end - i_), out))
            return false;
        i_ = end + 1;
        return true;
    }

    bool readNumber(LineObject::Value& out)
    {
        // Only the plain form: digits without a leading zero, few enough to
        // be exact. Signs, fractions and exponents are Qt's.
        const std::size_t start = i_;
        std::uint64_t n = 0; // wraps harmlessly on a count too long to be taken
        while (!atEnd() && peek() >= '0' && peek() <= '9')
            n = n * 10 + static_cast<std::uint64_t>(s_[i_++] - '0');
        const std::size_t count = i_ - start;
        if (count == 0 || count > 15 || (count > 1 && s_[start] == '0'))
            return false;
        if (!atEnd() && (peek() == '.' || peek() == 'e' || peek() == 'E'))
            return false;
        out.kind = LineObject::Value::Kind::Number;
        out.number = static_cast<double>(n);
        return true;
    }

    bool readValue(LineObject::Value& out)
    {
        using Kind = LineObject::Value::Kind;
        if (atEnd())
            return false;
        switch (peek()) {
        case '"':
            out.kind = Kind::Text;
            return readString(out.text);
        case 't':
            out.kind = Kind::Bool;
            out.boolean = true;
            return takeWord("true");
        case 'f':
            out.kind = Kind::Bool;
            return takeWord("false");
        case 'n':
            out.kind = Kind::Null;
            return takeWord("null");
        default:
            return readNumber(out);
        }
    }

    std::string_view s_;
    std::size_t i_ = 0;
};

} // namespace

std::optional<LineObject> readFlatObject(std::string_view line) { return FlatObjectReader(line).read(); }

} // namespace bingo
