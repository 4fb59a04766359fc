#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace bingo {

// One line from the world side read as a JSON object, held as the card holds
// every text from the world: strings as UTF-8, exactly as the world gave them.
// Only the members' kinds that the card reads are kept apart; an array or an
// object inside is only known to be there.
class LineObject {
public:
    struct Value {
        enum class Kind { Null, Bool, Number, Text, Other };
        Kind kind = Kind::Null;
        bool boolean = false;
        double number = 0;
        std::string text; // the card's text (UTF-8)
        bool operator==(const Value&) const = default;
    };

    // A member; one of the same name set later replaces it, as JSON readers do.
    void set(std::string key, Value value) { members_.insert_or_assign(std::move(key), std::move(value)); }
    // The member's value, or nothing when the object has no such member.
    const Value* find(std::string_view key) const;
    std::optional<bool> boolean(std::string_view key) const;
    std::optional<double> number(std::string_view key) const;
    std::optional<std::string_view> text(std::string_view key) const;
    // The text member moved out (the object keeps an empty one), so a long chat is never copied.
    std::optional<std::string> takeText(std::string_view key);

    bool operator==(const LineObject&) const = default;

private:
    std::map<std::string, Value, std::less<>> members_;
};

} // namespace bingo
