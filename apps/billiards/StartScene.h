#pragma once

#include "engine/core/Object.h"
#include "game/screens/PreLoading.h"

#include <memory>

struct SDL_Renderer;

namespace engine {
class Engine;
}

namespace billiards {

class MainScene;

/// The screen the game opens on: the backdrop, the game's title over a rack of balls, a tip and the
/// progress bar, on a canvas of its own above every other. Its `PreLoading` runs the start-up and loads
/// the main scene behind it; the screen draws itself until the main scene draws (the main scene then
/// draws it on top, fading out).
class StartScene {
public:
    StartScene(engine::Engine& engine, SDL_Renderer* native, const MainScene& main);
    ~StartScene();
    StartScene(const StartScene&) = delete;
    StartScene& operator=(const StartScene&) = delete;

    /// Builds the screen in the active scene; its sequence starts on the coming frame.
    game::PreLoading& Build();
    /// The start-up canvas while it is there.
    [[nodiscard]] engine::GameObject* Canvas() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace billiards
