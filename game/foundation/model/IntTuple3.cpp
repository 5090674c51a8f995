/*
 * Converts an IntTuple3 to and from a JSON object; reading from anything but an object throws.
 */
#include "game/foundation/model/IntTuple3.h"

#include <nlohmann/json.hpp>

namespace game {

void to_json(nlohmann::json& json, const IntTuple3& value) {
    json = {{"x", value.x}, {"y", value.y}, {"z", value.z}};
}

void from_json(const nlohmann::json& json, IntTuple3& value) {
    value.x = json.value("x", 0);
    value.y = json.value("y", 0);
    value.z = json.value("z", 0);
}

} // namespace game
