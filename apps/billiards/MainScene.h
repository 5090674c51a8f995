#pragma once

#include "game/levels/ShotScript.h"
#include "game/records/LevelEnums.h"

#include <functional>
#include <memory>
#include <string>

struct SDL_Renderer;

namespace engine {
class Engine;
}
namespace engine::ui {
class PointerQueue;
}

namespace billiards {

/// The game's table scene, registered as "MainScene": the table buffer, the ball set, the cue with its
/// guide, the screen stack with the table screen and its shot controls, the props, the sound player and
/// the game flow, drawn every frame when there is a renderer. It is built over several frames when loaded.
class MainScene {
public:
    static constexpr const char* kSceneName = "MainScene";

    /// Registers the scene with the engine's world. A null renderer draws nothing (headless without a
    /// picture).
    MainScene(engine::Engine& engine, SDL_Renderer* native);
    ~MainScene();
    MainScene(const MainScene&) = delete;
    MainScene& operator=(const MainScene&) = delete;

    /// Loads the scene at once and wakes its parts (the start-up sequence loads it over frames instead,
    /// and the game flow wakes them); false (logged) when it cannot be built.
    bool Load();
    /// Whether the scene is built far enough to draw.
    [[nodiscard]] bool Drawing() const;
    /// The pointer queue the mouse (or a script) feeds.
    [[nodiscard]] engine::ui::PointerQueue* Pointers();

    /// Opens a level on the table with the in-game screen (and the tutorial due, unless tutorials are off).
    /// False when the level cannot be played; the error names it.
    bool StartLevel(game::GameMode mode, int levelId, std::string& error, bool tutorials = true);
    /// Plays a shot list through the controls, printing each report line; done runs after the result.
    void PlayShots(game::ShotScript script, std::function<void(const std::string&)> output,
                   std::function<void()> done);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace billiards
