/*
 * Converts an IntTuple2 to and from a JSON object; reading from anything but an object throws.
 */
#include "game/foundation/model/IntTuple2.h"

#include <nlohmann/json.hpp>

namespace game {

void to_json(nlohmann::json& json, const IntTuple2& value) {
    json = {{"x", value.x}, {"y", value.y}};
}

void from_json(const nlohmann::json& json, IntTuple2& value) {
    value.x = json.value("x", 0);
    value.y = json.value("y", 0);
}

} // namespace game
