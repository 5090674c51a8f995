/*
 * Reads and writes one cue skin record and derives its grade text, stat line and sort number from
 * the stored fields. Reading collects the result of each field first and then reports the first
 * failure together with the skin's id. The derived texts are not stored in the JSON; they are
 * rebuilt from the numbers on each call.
 */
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
    // The grade outweighs the id as long as ids stay within 0..9999: grade 2 with id 15 gives
    // 20015, above grade 1 with id 9999, which gives 19999.
    return id + grade * 10000;
}

engine::Result<CueSkinData> CueSkinData::FromJson(const nlohmann::ordered_json& json) {
    if (!json.is_object())
        return engine::Error{"a cue skin is not a JSON object"};
    CueSkinData data;
    // The price is read by hand because the field helpers have no reader for a single float. Its
    // outcome is kept here and takes its place in the list below, so failures are still reported
    // in field order.
    engine::Status price;
    if (const jsonfields::Json* value = jsonfields::Find(json, "price");
        value != nullptr && !value->is_null()) {
        if (value->is_number())
            data.price = value->get<float>();
        else
            price = engine::Error{"\"price\" is not a number"};
    }
    engine::Status read = jsonfields::FirstFailure({
        jsonfields::ReadInt(json, "id", data.id),
        jsonfields::ReadString(json, "name", data.name),
        jsonfields::ReadInt(json, "grade", data.grade),
        jsonfields::ReadInt(json, "power", data.power),
        jsonfields::ReadInt(json, "aim", data.aim),
        jsonfields::ReadInt(json, "spin", data.spin),
        jsonfields::ReadString(json, "spriteFileName", data.spriteFileName),
        jsonfields::ReadString(json, "viewFileName", data.viewFileName),
        price,
        jsonfields::ReadString(json, "iapId", data.iapId),
        jsonfields::ReadInt(json, "pieceNeed", data.pieceNeed),
        jsonfields::ReadString(json, "lockDesc", data.lockDesc),
    });
    // The id is the first field read, so it is already known when a later field fails; if the id
    // itself is missing or bad, the message shows 0.
    if (!read)
        return engine::Error{fmt::format("cue skin {}: {}", data.id, read.ErrorMessage())};
    return data;
}

nlohmann::ordered_json CueSkinData::ToJson() const {
    nlohmann::ordered_json json;
    json["id"] = id;
    json["name"] = name;
    json["grade"] = grade;
    json["power"] = power;
    json["aim"] = aim;
    json["spin"] = spin;
    json["spriteFileName"] = spriteFileName;
    json["viewFileName"] = viewFileName;
    json["price"] = price;
    json["iapId"] = iapId;
    json["pieceNeed"] = pieceNeed;
    json["lockDesc"] = lockDesc;
    return json;
}

} // namespace game
