#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ScriptedPointer.h"
#include "game/levels/ShotScript.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::ui {
class EventSystem;
class PointerQueue;
} // namespace engine::ui

namespace game {

/// Plays a shot list through the real controls and game flow, as a player's fingers would: for each
/// shot it waits for the player's turn, puts the cue ball down with the Hold prop when asked, turns the
/// cue to the yaw, opens the hit-point pad and taps it, then drags the power slider from 0 to the power and
/// lets go. Every press goes into the pointer queue the mouse feeds. Out of shots it answers the revive
/// offer from the list (declined unless a revive line follows); a list that ends with shots left gives
/// the level up. It prints one line a shot and one for the result, then reports that the run is over.
class ShotPlayer : public engine::Component {
public:
    ShotScript script;
    /// The queue the interface reads its pointer from.
    engine::ui::PointerQueue* pointers = nullptr;
    /// Where the report lines go (one JSON object each).
    std::function<void(const std::string&)> output;
    /// Called once the result line is out.
    std::function<void()> finished;

    /// Whether the result line has been printed.
    [[nodiscard]] bool Done() const { return m_stage == Stage::Done; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class Stage { WaitTurn, Holding, Aiming, Shooting, WaitShot, Result, Done };

    void beginShot(const ScriptedShot& shot);
    void aimAndShoot(const ScriptedShot& shot);
    void answerRevive();
    void giveUp();
    [[nodiscard]] bool revivePending() const;
    void play(std::function<void(engine::ui::ScriptedPointer&)> fill);

    Stage m_stage = Stage::WaitTurn;
    std::size_t m_next = 0;
    int m_shotNumber = 0;
    int m_waitFrames = 0;
    std::unique_ptr<engine::ui::ScriptedPointer> m_pointer;
};

} // namespace game
