// Property values of the engine and the conversions between their types.
#pragma once

#include "planix.h"

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

namespace planix {

enum class PropType { Int, Float, Bool, Str, Handle };

struct HandleValue {
    PXHANDLE handle = 0;
    bool operator==(const HandleValue&) const = default;
};

using ValueVariant = std::variant<int64_t, double, bool, std::string, HandleValue>;

// A property value. Copies go through the held alternative: libstdc++ 12's
// copy constructor of this variant crashes while unwinding when the copy of
// the text throws (memory running out), and a failed allocation must leave
// the engine as a refused call, not a crash.
struct Value : ValueVariant {
    using ValueVariant::ValueVariant;
    Value() = default;
    Value(const Value& other) : ValueVariant(copied(other)) {}
    Value(Value&&) noexcept = default;
    Value& operator=(const Value&) = default;
    Value& operator=(Value&&) noexcept = default;
    ~Value() = default;

private:
    static ValueVariant copied(const ValueVariant& other)
    {
        return std::visit(
            [](const auto& held) {
                return ValueVariant(std::in_place_type<std::decay_t<decltype(held)>>, held);
            },
            other);
    }
};

// The value as the requested type, when it converts (see planix.h).
std::optional<int64_t> value_as_int(const Value& value);
std::optional<double> value_as_float(const Value& value);
std::optional<bool> value_as_bool(const Value& value);
// Texts of numbers and booleans; handles need a name lookup and give nothing here.
std::optional<std::string> value_as_text(const Value& value);

// The value converted to a property's own type for storing; handles and
// names of objects are resolved by the caller.
std::optional<Value> value_for_type(const Value& value, PropType type);

// Hexadecimal handle texts: upper case without leading zeros.
std::string hex_text(int64_t number);
std::optional<int64_t> parse_hex(const std::string& text);

}  // namespace planix
