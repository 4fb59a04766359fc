#pragma once

#include <string>
#include <string_view>

namespace bingo {

// Names are kept exactly as the world gave them, for comparing and sending.
// Only where the card puts a name into a sentence of its own is it set apart,
// so that nothing in the name can reorder, break or hide the card's words.

// What the card needs to know of Unicode to show two names apart and to tell
// when they look alike. The toolkit knows it; the chat's rules keep no tables.
class UnicodeFacts {
public:
    virtual ~UnicodeFacts() = default;
    // Whether `c` is of the general category Cc, Cf, Zl or Zp: it shows nothing of its own.
    virtual bool unseen(char32_t c) const = 0;
    // `text` (UTF-8) in Normalization Form C.
    virtual std::string composed(std::string_view text) const = 0;
};

// The visible mark of a character that would not show: "<U+202E>", four hex digits at least.
std::string characterMark(char32_t c);

// `name` set apart from the sentence around it: between U+2068 FIRST STRONG
// ISOLATE and U+2069 POP DIRECTIONAL ISOLATE, with as many more of them as the
// name's own isolates need to stay inside. Every character of the name is
// kept but the controls and line and paragraph separators (Cc, Zl, Zp), which
// show as their marks: they would end the isolate or break the sentence.
std::string isolatedName(std::string_view name);

// `name` as a question shows it when the player must tell it from another:
// isolated, every character of Cc, Cf, Zl and Zp and every lone surrogate as its mark.
std::string nameToTellApart(std::string_view name, const UnicodeFacts& unicode);

// Whether `a` and `b` are two different names that look alike: equal once the
// characters of Cc, Cf, Zl and Zp are taken out and both are in NFC, or shown
// the same by nameToTellApart (a name may spell out "<U+202E>" itself).
bool looksAlike(std::string_view a, std::string_view b, const UnicodeFacts& unicode);

// The paragraphs a question that asks the player to tell `a` from `b` adds:
// that they are two different names that look alike, and what a mark stands
// for when either name shows one; empty when neither applies.
std::string tellApartNote(std::string_view a, std::string_view b, const UnicodeFacts& unicode);

} // namespace bingo
