#pragma once

#include "engine/core/Result.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::jsonfields {

using Json = nlohmann::ordered_json;

/// The member of an object by key: matched exactly first, then without regard to ASCII case; null when
/// absent.
[[nodiscard]] const Json* Find(const Json& object, std::string_view key);

/// Reads a 32-bit integer member into `out`; a missing or null member leaves `out` unchanged.
[[nodiscard]] engine::Status ReadInt(const Json& object, std::string_view key, std::int32_t& out);
/// Reads a boolean member into `out`; a missing or null member leaves `out` unchanged.
[[nodiscard]] engine::Status ReadBool(const Json& object, std::string_view key, bool& out);
/// Reads a text member into `out`; a missing or null member leaves `out` unchanged.
[[nodiscard]] engine::Status ReadString(const Json& object, std::string_view key, std::string& out);
/// Reads an array of numbers; a missing or null member gives none.
[[nodiscard]] engine::Status ReadFloats(const Json& object, std::string_view key,
                                        std::optional<std::vector<float>>& out);

/// The first failed field read of a record, or success when every field read.
[[nodiscard]] engine::Status FirstFailure(std::initializer_list<engine::Status> reads);

/// Parses JSON text; the error names the byte offset of the fault.
[[nodiscard]] engine::Result<Json> Parse(std::string_view text);

} // namespace game::jsonfields
