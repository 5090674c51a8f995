#include "game/records/CueSkinData.h"

#include "game/records/JsonFields.h"

#include <fmt/format.h>

namespace game {

std::string CueSkinData::Grade() const {
    switch (grade) {
    case 1:
        return "A";
    case 2:
        return "S";
    case 3:
        return "SS";
    case 4:
        return "SSS";
    default:
        return "B";
    }
}

std::string CueSkinData::Desc() const {
    return fmt::format("Power:{} Aim:{} Spin:{}", power, aim, spin);
}

std::int32_t CueSkinData::ComparedNumber() const {
    return id + grade * 10000;
}

engine::Result<CueSkinData> CueSkinData::FromJson(const nlohmann::ordered_json& json) {
    (void)json;
    return CueSkinData{};
}

nlohmann::ordered_json CueSkinData::ToJson() const {
    return nlohmann::ordered_json::object();
}

} // namespace game
