#pragma once

#include "game/records/LevelEnums.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// One line of a shot list: a shot to play through the real controls, or the answer to the revive offer.
struct ScriptedShot {
    /// The cue's yaw, in degrees from +z toward +x, as a finished turn leaves it.
    float yaw = 0.0f;
    /// The slider's release value, above the shooting threshold and at most 1.
    float power = 0.0f;
    /// Where the cue meets the ball, on the unit disc (x right, y up).
    glm::vec2 hit{0.0f};
    /// Where the Hold prop puts the cue ball down first (x, z), when given.
    std::optional<glm::vec2> hold;
    /// A revive line: take the revive instead of a shot.
    bool revive = false;
};

/// A shot list, read from JSON lines (one object a line, blank lines skipped).
struct ShotScript {
    std::vector<ScriptedShot> lines;

    /// Reads the text; the error names the line and what is wrong with it.
    [[nodiscard]] static std::optional<ShotScript> Parse(std::string_view text, std::string& error);
    /// Reads a file; a missing or unreadable file is an error naming it.
    [[nodiscard]] static std::optional<ShotScript> Load(const std::string& path, std::string& error);
};

/// A level named on the command line as MODE:ID (mode 0 to 4, id from 1).
struct LevelRef {
    GameMode mode = GameMode::Normal;
    std::int32_t id = 1;

    /// Reads "MODE:ID"; none for anything else (the error says why).
    [[nodiscard]] static std::optional<LevelRef> Parse(std::string_view text, std::string& error);
};

/// The lines a scripted run prints, one JSON object each.
struct ShotReport {
    /// After a shot: its number (from 1), every ball that dropped in drop order, and the shots left.
    [[nodiscard]] static std::string Shot(int number, const std::vector<int>& potted, int shotsLeft);
    /// At the end: the result, the stars (3 with a crown) and whether it was a crown.
    [[nodiscard]] static std::string Result(bool success, int stars, bool crown);
};

} // namespace game
