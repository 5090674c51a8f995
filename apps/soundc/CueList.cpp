/*
 * Expands a short cue table into its full JSON form, checking each clip name against the catalogue
 * of clips. BuildCueList hands entries to Cue or List; List makes its members through Cue, Cue
 * builds groups through Group, and Group resolves names through ClipPath. Bad names come back as
 * error results, with Cue and List adding the name they were working on, while JSON type errors
 * are thrown and caught in BuildCueList. The first error ends the build, so a partial list is
 * never returned.
 */
#include "apps/soundc/CueList.h"

#include <fmt/format.h>

#include <algorithm>

namespace soundc {
namespace {

using Json = nlohmann::ordered_json;
using engine::Error;
using engine::Result;

constexpr const char* kDefaultMode = "RandomNoImmediateRepeat";
// Matched by exact spelling, case included.
constexpr const char* kModes[] = {"Random", "RandomNoImmediateRepeat", "Sequential"};

// A clip name as the game loads it, when some recipe makes it (a graded sound's grades are name_i).
Result<std::string> ClipPath(const std::string& name, const ClipCatalogue& clips) {
    // The catalogue maps a sound to its number of grades, and only a count of 1 loads under the
    // bare name.
    if (auto found = clips.find(name); found != clips.end() && found->second == 1)
        return "Audio/" + name;
    // The last underscore is the one that counts: hit_hard_2 splits into hit_hard and 2.
    const auto underscore = name.rfind('_');
    if (underscore != std::string::npos) {
        const auto base = clips.find(name.substr(0, underscore));
        const std::string grade = name.substr(underscore + 1);
        // Grades start at 0, so a count of 3 allows name_0 to name_2. The digit test must precede
        // stoi, which throws on text without a number.
        if (base != clips.end() && !grade.empty() &&
            grade.find_first_not_of("0123456789") == std::string::npos && std::stoi(grade) < base->second)
            return "Audio/" + name;
    }
    return Error{fmt::format("no recipe makes the clip '{}'", name)};
}

Result<Json> Group(const Json& names, const std::string& mode, const ClipCatalogue& clips) {
    if (!names.is_array() || names.empty())
        return Error{"a clip group is empty"};
    Json paths = Json::array();
    for (const auto& name : names) {
        auto path = ClipPath(name.get<std::string>(), clips);
        if (!path)
            return Error{path.ErrorMessage()};
        paths.push_back(path.Value());
    }
    return Json{{"mode", mode}, {"clips", paths}};
}

// A cue from its short forms: "clip", ["clip", ...] (one group), or {"groups": [[...], ...], "mode",
// "looping"}.
Result<Json> Cue(const std::string& name, const Json& definition, const ClipCatalogue& clips) {
    // A definition that is no text, array or object leaves this empty and ends in the "no clip
    // group" error.
    Json groups = Json::array();
    bool looping = false;
    std::string mode = kDefaultMode;
    if (definition.is_string())
        groups.push_back(Json::array({definition}));
    else if (definition.is_array())
        groups.push_back(definition);
    else if (definition.is_object()) {
        groups = definition.value("groups", Json::array());
        looping = definition.value("looping", false);
        // One mode serves every group of the cue; it can't be set for a single group.
        mode = definition.value("mode", mode);
    }
    if (std::find(std::begin(kModes), std::end(kModes), mode) == std::end(kModes))
        return Error{fmt::format("cue '{}': unknown sequence mode '{}'", name, mode)};
    if (!groups.is_array() || groups.empty())
        return Error{fmt::format("cue '{}' has no clip group", name)};
    Json built = Json::array();
    for (const auto& group : groups) {
        auto made = Group(group, mode, clips);
        if (!made)
            return Error{fmt::format("cue '{}': {}", name, made.ErrorMessage())};
        built.push_back(made.Value());
    }
    return Json{{"name", name}, {"looping", looping}, {"groups", built}};
}

// A graded list: a graded sound's name (one cue per grade, softest first) or a list of clip names.
Result<Json> List(const std::string& name, const Json& definition, const ClipCatalogue& clips) {
    Json members = Json::array();
    if (definition.is_string()) {
        const auto found = clips.find(definition.get<std::string>());
        if (found == clips.end())
            return Error{fmt::format("list '{}': no recipe makes the sound '{}'", name,
                                     definition.get<std::string>())};
        // A sound with 3 grades gives name_0, name_1 and name_2; a count of 1 gives the bare name,
        // as ClipPath expects.
        for (int grade = 0; grade < found->second; ++grade)
            members.push_back(found->second > 1 ? fmt::format("{}_{}", found->first, grade) : found->first);
    } else if (definition.is_array()) {
        members = definition;
    }
    if (members.empty())
        return Error{fmt::format("list '{}' is empty", name)};
    Json cues = Json::array();
    for (const auto& member : members) {
        // A member must be a text, so Cue takes its single-clip form: not looping, default mode,
        // named after the clip.
        auto cue = Cue(member.get<std::string>(), member, clips);
        if (!cue)
            return Error{fmt::format("list '{}': {}", name, cue.ErrorMessage())};
        cues.push_back(cue.Value());
    }
    return cues;
}

} // namespace

Result<Json> BuildCueList(const Json& table, const ClipCatalogue& clips) {
    Json out = {{"cues", Json::object()}, {"lists", Json::object()}};
    try {
        // Held in a variable because items() only refers to its object, and a temporary would be
        // gone before the loop ran.
        const Json cues = table.value("cues", Json::object());
        for (const auto& [name, definition] : cues.items()) {
            auto cue = Cue(name, definition, clips);
            if (!cue)
                return Error{cue.ErrorMessage()};
            out["cues"][name] = cue.Value();
        }
        const Json lists = table.value("lists", Json::object());
        for (const auto& [name, definition] : lists.items()) {
            auto list = List(name, definition, clips);
            if (!list)
                return Error{list.ErrorMessage()};
            out["lists"][name] = list.Value();
        }
        // Music is required: a missing entry becomes an empty object, which Cue rejects for having
        // no group.
        auto music = Cue("music", table.value("music", Json::object()), clips);
        if (!music)
            return Error{music.ErrorMessage()};
        // A plain array of two clips is one group and fails here; the two tracks need the "groups"
        // form, with a list for each.
        if (music.Value()["groups"].size() < 2)
            return Error{"cue 'music' needs two clip groups, the menu track and the in-game track"};
        out["music"] = music.Value();
    } catch (const std::exception& e) { // a name that is not a text, a list of the wrong shape
        return Error{fmt::format("cue table: {}", e.what())};
    }
    return out;
}

} // namespace soundc
