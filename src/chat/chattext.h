#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace bingo {

// The card holds every text from the world as UTF-8, so that a name is kept
// exactly as the world side gave it. A character is a Unicode code point, as
// the world side counts it. An unpaired surrogate that the world side sent is
// kept in the three bytes UTF-8 would give it (never valid UTF-8), so that
// two different texts never become equal.

// The chat the card keeps or is given: at most its last this many characters.
// The link cuts what it holds to it, and the board reads as far back as automark.
constexpr std::size_t kChatLimit = 64000;

// The longest name the world client holds, in characters.
constexpr std::size_t kMaxNameCharacters = 255;

// The number of characters in `text`.
std::size_t characterCount(std::string_view text);

// Where the last `count` characters of `text` start (0 when it has no more).
std::size_t lastCharactersStart(std::string_view text, std::size_t count);

// The first `count` characters of `text`, or all of it when it has fewer.
std::string_view firstCharacters(std::string_view text, std::size_t count);

// Appends the UTF-8 bytes of `code`; a surrogate takes the three bytes its
// place in the pattern gives it (never valid UTF-8: see above).
void appendUtf8(std::string& text, char32_t code);

// Whether `text` is valid UTF-8: no surrogate, no overlong form, nothing past U+10FFFF.
bool isValidUtf8(std::string_view text);

// Whether `name` can name an avatar: not empty, valid Unicode and at most 255
// characters. Anything else counts as no name and is never shortened or repaired.
bool isAvatarName(std::string_view name);

} // namespace bingo
