#pragma once

#include "game/foundation/LocalSaveCodec.h"

#include "engine/core/Result.h"

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

namespace game {
namespace save_value_detail {

template <typename T>
concept JsonTree = std::is_same_v<T, SaveDictionary> || std::is_same_v<T, nlohmann::json>;

template <typename T>
concept Text = std::is_same_v<T, std::string>;

template <typename T>
concept Sequence = !JsonTree<T> && !Text<T> && requires(T t, typename T::value_type v) {
    t.push_back(v);
};

template <typename T>
concept TextKeyedMap = !JsonTree<T> && requires {
    typename T::mapped_type;
    requires std::is_same_v<typename T::key_type, std::string>;
};

/// Whether a real is a whole number that the integer type T holds (the JSON text "12.0" reads as 12).
template <std::integral T> bool WholeRealFits(double real) {
    if (!std::isfinite(real) || real != std::trunc(real))
        return false;
    // The bounds as powers of two, which a double holds exactly: [min, max + 1).
    const double end = 2.0 * static_cast<double>(std::numeric_limits<T>::max() / 2 + 1);
    return real >= static_cast<double>(std::numeric_limits<T>::min()) && real < end;
}

/// Why the value cannot be read as T without changing it (wrapping, cutting a fraction, a truth value read
/// as a number); empty when it can, or when the JSON reader itself judges T.
template <typename T> std::string Misfit(const SaveDictionary& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value.is_boolean() ? std::string() : value.dump() + " is not a truth value";
    } else if constexpr (std::integral<T>) {
        if (value.is_number_float())
            return WholeRealFits<T>(value.get<double>()) ? std::string()
                                                         : value.dump() + " is not a whole number in range";
        if (!value.is_number_integer())
            return value.dump() + " is not an integer";
        const bool fits = value.is_number_unsigned()
                              ? value.get<std::uint64_t>() <= std::uint64_t{std::numeric_limits<T>::max()}
                              : std::in_range<T>(value.get<std::int64_t>());
        return fits ? std::string() : value.dump() + " is out of range for the integer type read";
    } else if constexpr (std::floating_point<T>) {
        if (!value.is_number())
            return value.dump() + " is not a number";
        const double number = value.get<double>();
        return std::abs(number) <= static_cast<double>(std::numeric_limits<T>::max())
                   ? std::string()
                   : value.dump() + " is out of range for the real type read";
    } else if constexpr (Sequence<T>) {
        if (!value.is_array())
            return value.dump() + " is not a list";
        for (const auto& item : value)
            if (std::string why = Misfit<typename T::value_type>(item); !why.empty())
                return why;
        return {};
    } else if constexpr (TextKeyedMap<T>) {
        if (!value.is_object())
            return value.dump() + " is not a record";
        for (const auto& item : value)
            if (std::string why = Misfit<typename T::mapped_type>(item); !why.empty())
                return why;
        return {};
    } else {
        return {};
    }
}

} // namespace save_value_detail

/// A stored value read as T, only when T holds it unchanged: an integer out of T's range, a real read as an
/// integer or a truth value read as a number is an error, never a wrapped or cut value. The message names
/// the key.
template <typename T>
[[nodiscard]] engine::Result<T> ReadSaveValue(const std::string& key, const SaveDictionary& value) {
    if (std::string why = save_value_detail::Misfit<T>(value); !why.empty())
        return engine::Error{"value of '" + key + "' cannot be read: " + why};
    try {
        return value.get<T>();
    } catch (const nlohmann::json::exception& e) {
        return engine::Error{"value of '" + key + "' has the wrong type: " + e.what()};
    }
}

} // namespace game
