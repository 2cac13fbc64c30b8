/*
 * Converts a property value to the type a caller asks for or a property stores, and numbers to and
 * from hexadecimal text. Each value conversion tests which alternative is held and gives an empty
 * optional when none fits, so the caller must test the result before using it. Reading is lenient,
 * while value_for_type, meant for storing, accepts fewer combinations.
 */
#include "value.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace planix {

std::optional<int64_t> value_as_int(const Value& value)
{
    if (auto i = std::get_if<int64_t>(&value)) return *i;
    if (auto b = std::get_if<bool>(&value)) return *b ? 1 : 0;
    if (auto h = std::get_if<HandleValue>(&value)) return h->handle;
    // The cast drops the fraction, so -2.7 gives -2. NaN, infinities and magnitudes above 9.2e18
    // are refused first, because casting a double outside the range of int64_t is undefined.
    if (auto d = std::get_if<double>(&value)) {
        if (!std::isfinite(*d) || std::fabs(*d) > 9.2e18) return std::nullopt;
        return static_cast<int64_t>(*d);
    }
    return std::nullopt;
}

std::optional<double> value_as_float(const Value& value)
{
    if (auto d = std::get_if<double>(&value)) return *d;
    if (auto i = std::get_if<int64_t>(&value)) return static_cast<double>(*i);
    if (auto b = std::get_if<bool>(&value)) return *b ? 1.0 : 0.0;
    return std::nullopt;
}

std::optional<bool> value_as_bool(const Value& value)
{
    if (auto b = std::get_if<bool>(&value)) return *b;
    if (auto i = std::get_if<int64_t>(&value)) return *i != 0;
    if (auto d = std::get_if<double>(&value)) return *d != 0.0;
    return std::nullopt;
}

std::optional<std::string> value_as_text(const Value& value)
{
    if (auto s = std::get_if<std::string>(&value)) return *s;
    if (auto i = std::get_if<int64_t>(&value)) return std::to_string(*i);
    if (auto b = std::get_if<bool>(&value)) return std::string(*b ? "1" : "0");
    if (auto d = std::get_if<double>(&value)) {
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%.15g", *d);
        return std::string(buffer);
    }
    return std::nullopt;
}

std::optional<Value> value_for_type(const Value& value, PropType type)
{
    switch (type) {
    // A double is refused here although value_as_int takes one: 2.5 for an Int property gives
    // nothing rather than 2.
    case PropType::Int:
        if (std::holds_alternative<int64_t>(value) || std::holds_alternative<bool>(value))
            return Value(*value_as_int(value));
        return std::nullopt;
    case PropType::Float:
        if (auto d = value_as_float(value); d && std::isfinite(*d)) return Value(*d);
        return std::nullopt;
    case PropType::Bool:
        if (std::holds_alternative<bool>(value) || std::holds_alternative<int64_t>(value))
            return Value(*value_as_bool(value));
        return std::nullopt;
    case PropType::Str:
        if (std::holds_alternative<std::string>(value)) return value;
        return std::nullopt;
    case PropType::Handle:
        if (std::holds_alternative<HandleValue>(value)) return value;
        return std::nullopt;
    }
    return std::nullopt;
}

std::string hex_text(int64_t number)
{
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%llX", static_cast<unsigned long long>(number));
    return buffer;
}

std::optional<int64_t> parse_hex(const std::string& text)
{
    // Fifteen digits are at most 60 bits, so no accepted length can overflow int64_t. from_chars
    // takes a minus sign and stops at the first character that is no digit, hence the tests below:
    // "1F" gives 31, "-1F" and "1G" are refused.
    if (text.empty() || text.size() > 15) return std::nullopt;
    int64_t number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, 16);
    if (error != std::errc() || end != text.data() + text.size() || number < 0)
        return std::nullopt;
    return number;
}

}  // namespace planix
