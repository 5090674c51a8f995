#pragma once

#include "game/levels/RunSnapshot.h"
#include "game/levels/ShotScript.h"
#include "game/records/LevelData.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {
class Billard;
class GameManager;
class LevelStep;
class Table;
} // namespace game

namespace levelc {

/// What one shot did, as the run's rules judged it.
struct ShotOutcome {
    /// Every ball that dropped, in drop order (the shot line of a scripted run).
    std::vector<int> potted;
    int shotsLeft = 0;
    /// Goal balls counted by this shot.
    int goalsPotted = 0;
    /// The level is complete.
    bool won = false;
    /// The run cannot go on: no shot is left, or the shot never came to an end.
    bool over = false;
    /// A counted goal ball met a cushion, or the cue ball did before its first ball.
    bool cushion = false;
    /// A counted goal ball was not the cue ball's first ball.
    bool combination = false;
    /// Shots that counted no goal ball, so far in the run.
    int missed = 0;
    /// The run's rating once won (0 before): 1..3, 4 for a crown.
    int star = 0;
};

/// One level played in process, headless, with the game's own table, balls, cue, rules and flow (no
/// screens: their calls fall to the do-nothing services), on an engine of its own whose frames are stepped
/// as fast as they compute. A shot line is played as the scripted hand of `billiards --shots` plays it:
/// the cue turned to the yaw, the hit-point pad and the power slider of the real shot controls (laid out
/// on a canvas as the table screen lays them) read at the pixels the hand taps, the release taken by the
/// slider. Positions at the player's turn can be saved and restored.
///
/// One run lives at a time (the game's parts are each the instance of their kind). Starting a level
/// resets the player model, as a fresh save would have it, and while a run lives the log's lines go
/// nowhere (its destruction gives the log back to stderr): what a run did comes back as its outcome.
class HeadlessRun {
public:
    HeadlessRun();
    ~HeadlessRun();
    HeadlessRun(const HeadlessRun&) = delete;
    HeadlessRun& operator=(const HeadlessRun&) = delete;

    /// Starts the level (its mode and id set) and waits for the first turn; false with the reason.
    bool Start(const game::LevelData& level, std::string& error);

    /// Plays a shot line at the player's turn and runs on until the next turn, the win, or the end of
    /// the run.
    ShotOutcome Play(const game::ScriptedShot& shot);

    /// The position at the player's turn (none once the run is over).
    [[nodiscard]] std::optional<game::RunSnapshot> Save() const;
    /// Back to a saved position, the turn prepared again; false when it cannot be restored.
    bool Restore(const game::RunSnapshot& snapshot);

    /// Whether the player may shoot now.
    [[nodiscard]] bool TurnReady() const;

    // The live run, for the search's geometry.
    [[nodiscard]] game::GameManager& Flow() const;
    [[nodiscard]] game::LevelStep* Rules() const;
    [[nodiscard]] game::Table* CurrentTable() const;
    [[nodiscard]] game::Billard* CueBall() const;
    /// The balls on the table (not potted), the cue ball included.
    [[nodiscard]] std::vector<game::Billard*> BallsOnTable() const;
    /// The position bit for bit (every ball's place, turn, motion and whether it is on the table, the run's
    /// counters), as a hash: two positions with the same digest play every shot alike.
    [[nodiscard]] std::uint64_t Digest() const;
    /// Frames stepped so far.
    [[nodiscard]] long long Frames() const;

private:
    struct Scene;
    bool WaitTurn();
    std::unique_ptr<Scene> m_scene;
};

} // namespace levelc
