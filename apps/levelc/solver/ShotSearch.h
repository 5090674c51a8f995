#pragma once

#include "game/levels/ShotScript.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace levelc {

class HeadlessRun;
struct ShotOutcome;

/// The shots worth trying at a turn, read from the table as it stands: ghost-ball aims at each goal ball
/// that counts now into each pocket it may drop in, the same into a pocket mirrored in a cushion (a bank),
/// the cue ball sent off a cushion to the ghost ball, and combinations (the cue ball sends another ball
/// onto the goal ball), each at a few powers and spins, the most promising first. Every line is written in
/// the shot-file form and read back, so it plays exactly as a stored solution replays.
class ShotSearch {
public:
    ShotSearch(HeadlessRun& run, std::uint64_t seed);

    /// The lines to try at the current turn.
    [[nodiscard]] std::vector<game::ScriptedShot> Candidates();
    /// How good the position after a shot is: goal balls done first, then the straight shots the cue
    /// ball has at the next turn, then the shots left.
    [[nodiscard]] double Score(const ShotOutcome& outcome) const;
    /// Straight pots the cue ball has now: a goal ball that counts, a pocket it may drop in, both paths
    /// clear and a cut under 60 degrees.
    [[nodiscard]] int StraightShots() const;
    /// The position as a key, the balls to half a millimetre: shots that leave the same key are one child.
    [[nodiscard]] std::string PositionKey() const;

    /// The most lines tried from one position.
    static constexpr int kMaxLines = 72;

private:
    struct Aim {
        glm::vec3 point{0.0f};
        double rank = 0.0;
        /// Degrees turned off the line to the point.
        float nudge = 0.0f;
    };
    /// The centre lines a ball's centre meets a cushion on (x or z fixed), found along the table's axes.
    struct Rail {
        int axis = 0;
        float at = 0.0f;
    };

    void FindRails();
    [[nodiscard]] std::vector<Aim> Aims() const;

    HeadlessRun& m_run;
    std::mt19937_64 m_random;
    std::vector<Rail> m_rails;
};

} // namespace levelc
