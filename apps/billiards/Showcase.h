#pragma once

#include <memory>

namespace engine {
class AppLoop;
class Engine;
} // namespace engine

namespace showcase {

/// A look at the presentation layers until the main scene draws the game: a table with a few balls, a
/// HUD of 40 widgets on the canvas, and a popup that tweens in when its button is clicked and out again.
/// Draws at the engine's render phase with the window's renderer; the mouse drives it through the
/// loop's pointer queue. Does nothing without a renderer (headless).
class Showcase {
public:
    Showcase(engine::Engine& engine, engine::AppLoop& loop);
    ~Showcase();
    Showcase(const Showcase&) = delete;
    Showcase& operator=(const Showcase&) = delete;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace showcase
