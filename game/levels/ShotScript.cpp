/*
 * Turns text into checked shots and level names, and turns shot results into single JSON lines.
 * Parsing stops at the first fault and answers nothing but an error text, so a script that is
 * returned has passed every check in full. `Load` reads a whole file, leaves the checking to
 * `Parse` and puts the path in front of its error.
 */
#include "game/levels/ShotScript.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace game {

namespace {

using Json = nlohmann::json;

// The power slider shoots only above this value.
constexpr float kShootThreshold = 0.03f;

bool ReadNumber(const Json& object, const char* key, float& out) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number())
        return false;
    out = it->get<float>();
    // A number too large for a float, such as 1e39, becomes infinite and is refused; `out` has
    // been overwritten by then.
    return std::isfinite(out);
}

bool ReadPair(const Json& object, const char* key, glm::vec2& out) {
    auto it = object.find(key);
    // The size is tested before the elements are touched, because indexing a constant array past
    // its end is undefined.
    if (it == object.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() ||
        !(*it)[1].is_number())
        return false;
    out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    return std::isfinite(out.x) && std::isfinite(out.y);
}

std::string At(int line) {
    return "line " + std::to_string(line) + ": ";
}

} // namespace

std::optional<ShotScript> ShotScript::Parse(std::string_view text, std::string& error) {
    ShotScript script;
    std::istringstream in{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Blank lines are counted too, so the number in an error matches the one a text editor
        // shows.
        ++number;
        // The carriage return is in the set because `getline` leaves it on lines with Windows
        // endings.
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        // With exceptions turned off, malformed text gives a discarded value, which is no object
        // either, so one check catches both cases.
        const Json object = Json::parse(line, nullptr, false);
        if (!object.is_object()) {
            error = At(number) + "not a JSON object";
            return std::nullopt;
        }
        ScriptedShot shot;
        // This key decides the kind of line before anything else is read: other keys beside it are
        // ignored, and `false` is an error instead of a normal shot.
        if (auto revive = object.find("revive"); revive != object.end()) {
            if (!revive->is_boolean() || !revive->get<bool>()) {
                error = At(number) + "\"revive\" must be true";
                return std::nullopt;
            }
            shot.revive = true;
            script.lines.push_back(shot);
            continue;
        }
        if (!ReadNumber(object, "yaw", shot.yaw)) {
            error = At(number) + "\"yaw\" (degrees) is missing or not a number";
            return std::nullopt;
        }
        if (!ReadNumber(object, "power", shot.power)) {
            error = At(number) + "\"power\" (0..1) is missing or not a number";
            return std::nullopt;
        }
        // The lower bound is exclusive, so 0.03 itself is refused while 1 passes.
        if (shot.power <= kShootThreshold || shot.power > 1.0f) {
            error = At(number) +
                    "\"power\" must lie above 0.03 and at most 1 (the slider shoots only above 0.03)";
            return std::nullopt;
        }
        if (object.contains("hit")) {
            // The slack above 1 admits rim points that rounding may push slightly over, such as
            // (0.6, 0.8); (0.8, 0.8) gives 1.28 and is refused.
            if (!ReadPair(object, "hit", shot.hit) ||
                shot.hit.x * shot.hit.x + shot.hit.y * shot.hit.y > 1.0001f) {
                error = At(number) + "\"hit\" must be two numbers on the unit disc";
                return std::nullopt;
            }
        }
        if (object.contains("hold")) {
            glm::vec2 hold{0.0f};
            if (!ReadPair(object, "hold", hold)) {
                error = At(number) + "\"hold\" must be two numbers (x, z)";
                return std::nullopt;
            }
            // Set only after a successful read, so an absent key leaves the optional empty. The
            // place is checked for being finite, not for lying on the table.
            shot.hold = hold;
        }
        script.lines.push_back(shot);
    }
    return script;
}

std::optional<ShotScript> ShotScript::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the shot list " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto script = Parse(text.str(), error);
    if (!script)
        error = path + ": " + error;
    return script;
}

std::optional<LevelRef> LevelRef::Parse(std::string_view text, std::string& error) {
    const auto colon = text.find(':');
    auto readInt = [](std::string_view part, int& out) {
        const auto* end = part.data() + part.size();
        auto [ptr, ec] = std::from_chars(part.data(), end, out);
        // The whole part must be used up: "1:2:3" leaves "2:3" as the id, reading stops at the
        // second colon, and the name is refused. Overflow fails through `ec`, while a minus sign
        // is read and left to the range checks.
        return ec == std::errc() && ptr == end && !part.empty();
    };
    int mode = 0;
    int id = 0;
    if (colon == std::string_view::npos || !readInt(text.substr(0, colon), mode) ||
        !readInt(text.substr(colon + 1), id)) {
        error = "a level is named MODE:ID (mode 0 to 4, id a whole number), not '" + std::string(text) + "'";
        return std::nullopt;
    }
    if (mode < 0 || mode > 4) {
        error = "the game mode of '" + std::string(text) + "' must lie in 0 to 4";
        return std::nullopt;
    }
    if (id < 1) {
        error = "the level id of '" + std::string(text) + "' must be 1 or more";
        return std::nullopt;
    }
    // The range check above is what makes this cast to the enum valid.
    return LevelRef{static_cast<GameMode>(mode), id};
}

std::string ShotReport::Shot(int number, const std::vector<int>& potted, int shotsLeft) {
    // The ordered type keeps the keys as inserted, where the default one would sort them. `dump`
    // without an indent stays on one line, as in {"shot":1,"potted":[3],"shotsLeft":4}; no potted
    // ball gives [].
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["shot"] = number;
    line["potted"] = potted;
    line["shotsLeft"] = shotsLeft;
    return line.dump();
}

std::string ShotReport::Result(bool success, int stars, bool crown) {
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["result"] = success ? "success" : "fail";
    // Stars and crown are written as given, so the caller must pass values that agree.
    line["stars"] = stars;
    line["crown"] = crown;
    return line.dump();
}

} // namespace game
