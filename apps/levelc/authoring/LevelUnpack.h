#pragma once

#include "game/records/LevelData.h"

#include "engine/core/Result.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>

namespace levelc {

/// The authoring layout (the form `LoadLayout` reads) of a packaged record that lies at level `levelId` of
/// its mode. The record is loaded into a layout's scene objects (cue marker, goal and obstacle group
/// objects of markers) and the level generator's fields through `LevelGenerator::InitData`; a goal group's
/// count of goal balls potted is turned back into the number the author types. Building the layout gives
/// the record again: a record that no layout can give (a ball off the plane, a cue ball numbered other
/// than 0, an empty group list, a stored id other than 0, ...) is an error naming the field that differs.
/// Needs a running engine.
[[nodiscard]] engine::Result<nlohmann::ordered_json> LayoutFromRecord(const game::LevelData& record,
                                                                      int levelId);

/// A layout as text the way the authoring files are written: two-space indents, each number list on
/// one line, numbers in their shortest form, a final newline.
[[nodiscard]] std::string LayoutText(const nlohmann::ordered_json& layout);

struct LevelUnpackReport {
    int levels = 0;
    int filesWritten = 0;
    int filesUnchanged = 0;
};

/// Deciphers every packaged level file in `packaged` (content/Level) and writes one layout per level into
/// `layouts` as "level_MODE_ID.json", the level id taken from where the record lies (group file and slot
/// for Normal, the file name otherwise). A layout already there keeps the author's star needs, which the
/// record does not carry. Fails, writing nothing, when a file is not a level file or a record cannot be
/// turned into a layout. Needs a running engine.
/// `progress`, when given, hears the levels turned into layouts so far and the levels to do.
[[nodiscard]] engine::Result<LevelUnpackReport>
UnpackLevels(const std::filesystem::path& packaged, const std::filesystem::path& layouts,
             const std::string& key, const std::function<void(int done, int total)>& progress = {});

} // namespace levelc
