#pragma once

#include "game/foundation/model/IntTuple2.h"
#include "game/foundation/model/IntTuple3.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game::preference_lists {

/// The JSON list preferences of the player model, read element by element: none (logged, naming the key)
/// when the text is not a JSON array or an element does not read (a text, or a number beyond 32 bits
/// where an integer belongs). The text "null" is an empty list. A tuple's missing member reads as 0.
[[nodiscard]] std::optional<std::vector<std::int32_t>> ParseIntList(const std::string& key,
                                                                    const std::string& text);
[[nodiscard]] std::optional<std::vector<IntTuple2>> ParseTuple2List(const std::string& key,
                                                                    const std::string& text);
[[nodiscard]] std::optional<std::vector<IntTuple3>> ParseTuple3List(const std::string& key,
                                                                    const std::string& text);

} // namespace game::preference_lists
