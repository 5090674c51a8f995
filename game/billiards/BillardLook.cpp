/*
 * Reads the looks of balls and of their shadow from JSON text into plain structs. Each Load
 * fetches the text and hands it to the matching FromJson, which stops at the first bad field and
 * returns an error carrying the path. BillardLookBook::Load sits on top and does not pass such
 * errors on: it logs them and uses a default look, so one failed look does not cost the others.
 */
#include "game/billiards/BillardLook.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace game {
namespace {

using Json = nlohmann::ordered_json;

engine::Error Fail(std::string_view path, std::string_view why) {
    return engine::Error{fmt::format("Failed to load ball look '{}': {}", path, why)};
}

// Parsing runs with exceptions off, so malformed text gives a discarded value, which is not an
// object. That case and valid JSON of another kind, such as an array, both come back as null, so
// callers need one is_null test. An empty object is not null and goes on to the field checks.
Json ParseObject(std::string_view text) {
    Json json = Json::parse(text, nullptr, false);
    return json.is_object() ? json : Json();
}

} // namespace

engine::Result<BillardLook> BillardLook::FromJson(std::string_view text, std::string_view path) {
    const Json json = ParseObject(text);
    if (json.is_null())
        return Fail(path, "not a JSON object");
    BillardLook look;
    const auto number = json.find("number");
    // The tests run left to right, so the value is read as an int only once it is known to be an
    // integer: 7 passes, while 7.0 and "7" are refused.
    if (number == json.end() || !number->is_number_integer() || number->get<int>() < 0)
        return Fail(path, "\"number\" is missing or not a whole number of 0 or more");
    look.number = number->get<int>();
    const auto color = json.find("color");
    const auto parsed = color != json.end() && color->is_string()
                            ? engine::render::Color::FromHex(color->get<std::string>())
                            : std::nullopt;
    if (!parsed)
        return Fail(path, "\"color\" is missing or not \"#rrggbb\"");
    look.color = *parsed;
    const std::string pattern = json.value("pattern", std::string("solid"));
    if (pattern != "solid" && pattern != "stripe")
        return Fail(path, fmt::format("\"pattern\" is '{}', not \"solid\" or \"stripe\"", pattern));
    look.striped = pattern == "stripe";
    return look;
}

engine::Result<BillardLook> BillardLook::Load(std::string_view path) {
    engine::Result<std::string> text = engine::Resources::LoadText(path);
    if (!text)
        return Fail(path, text.ErrorMessage());
    return FromJson(text.Value(), path);
}

engine::Result<BillardShadowLook> BillardShadowLook::FromJson(std::string_view text, std::string_view path) {
    const Json json = ParseObject(text);
    if (json.is_null())
        return Fail(path, "not a JSON object");
    BillardShadowLook look;
    // Unlike a ball's number and colour, the shadow's fields may be absent; the defaults already
    // in look then stand.
    if (const auto color = json.find("color"); color != json.end()) {
        const auto parsed =
            color->is_string() ? engine::render::Color::FromHex(color->get<std::string>()) : std::nullopt;
        if (!parsed)
            return Fail(path, "\"color\" is not \"#rrggbb\" or \"#rrggbbaa\"");
        look.color = *parsed;
    }
    if (const auto size = json.find("size"); size != json.end()) {
        if (!size->is_number() || !(size->get<float>() > 0.0f))
            return Fail(path, "\"size\" is not a number above 0");
        look.size = size->get<float>();
    }
    if (const auto offset = json.find("offset"); offset != json.end()) {
        // The length is tested before the elements, because indexing a const JSON array past its
        // end is undefined.
        if (!offset->is_array() || offset->size() != 2 || !(*offset)[0].is_number() ||
            !(*offset)[1].is_number())
            return Fail(path, "\"offset\" is not two numbers");
        look.offset = {(*offset)[0].get<float>(), (*offset)[1].get<float>()};
    }
    return look;
}

engine::Result<BillardShadowLook> BillardShadowLook::Load(std::string_view path) {
    engine::Result<std::string> text = engine::Resources::LoadText(path);
    if (!text)
        return Fail(path, text.ErrorMessage());
    return FromJson(text.Value(), path);
}

// The pointer leads into the map itself, so it must not outlive the book.
const BillardLook* BillardLookBook::Find(std::string_view path) const {
    const auto it = balls.find(path);
    return it != balls.end() ? &it->second : nullptr;
}

std::shared_ptr<const BillardLookBook> BillardLookBook::Load(const std::vector<std::string>& paths,
                                                             const std::string& shadowPath) {
    auto book = std::make_shared<BillardLookBook>();
    for (std::size_t i = 0; i < paths.size(); ++i) {
        engine::Result<BillardLook> look = BillardLook::Load(paths[i]);
        if (!look)
            engine::Log::Error("{}", look.ErrorMessage());
        // When a path is listed twice, emplace keeps the first entry, so the lower index wins. If
        // the third path fails to load, its entry is a white, unstriped ball with number 2.
        book->balls.emplace(paths[i], look ? look.Value() : BillardLook{static_cast<int>(i)});
    }
    // An empty path keeps the default shadow without logging an error.
    if (!shadowPath.empty()) {
        engine::Result<BillardShadowLook> shadow = BillardShadowLook::Load(shadowPath);
        if (shadow)
            book->shadow = shadow.Value();
        else
            engine::Log::Error("{}", shadow.ErrorMessage());
    }
    return book;
}

} // namespace game
