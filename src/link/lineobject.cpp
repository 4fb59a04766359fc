/*
 * Typed lookups into a line's members. Each gives nothing when the key is absent or holds another
 * kind, so a string where a number is expected reads as missing and is never converted.
 */
#include "link/lineobject.h"

namespace bingo {

// The map's transparent comparator lets a string_view key be looked up without building a
// std::string.
const LineObject::Value* LineObject::find(std::string_view key) const
{
    const auto it = members_.find(key);
    return it == members_.end() ? nullptr : &it->second;
}

std::optional<bool> LineObject::boolean(std::string_view key) const
{
    const Value* value = find(key);
    return value && value->kind == Value::Kind::Bool ? std::optional(value->boolean) : std::nullopt;
}

std::optional<double> LineObject::number(std::string_view key) const
{
    const Value* value = find(key);
    return value && value->kind == Value::Kind::Number ? std::optional(value->number) : std::nullopt;
}

std::optional<std::string_view> LineObject::text(std::string_view key) const
{
    const Value* value = find(key);
    return value && value->kind == Value::Kind::Text ? std::optional<std::string_view>(value->text) : std::nullopt;
}

// This looks the entry up directly rather than through find, because find gives a const pointer
// and the text has to be moved out; the member itself stays, still of kind Text.
std::optional<std::string> LineObject::takeText(std::string_view key)
{
    const auto it = members_.find(key);
    if (it == members_.end() || it->second.kind != Value::Kind::Text)
        return std::nullopt;
    return std::move(it->second.text);
}

} // namespace bingo
