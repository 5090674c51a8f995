#pragma once

#include <memory>

struct SDL_Renderer;

namespace engine {
class Engine;
namespace ui {
class PointerQueue;
}
} // namespace engine

namespace showcase {

/// A look at the presentation layers until the main scene draws the game: the first table and a few balls
/// built from their templates and drawn by their own views, a HUD of 40 widgets on the canvas, and a popup
/// that tweens in when its button is clicked and out again.
/// Draws at the engine's render phase with the given renderer; pointer input comes through the event
/// system's queue (handed out by Pointers). Does nothing without a renderer. The benchmarks draw the
/// same scene with a full rack of 16 balls. Once started, its sound object plays the menu music after its
/// delay, the popup's sounds and the button clicks.
class Showcase {
public:
    Showcase(engine::Engine& engine, SDL_Renderer* renderer, int balls = 7);
    ~Showcase();
    Showcase(const Showcase&) = delete;
    Showcase& operator=(const Showcase&) = delete;

    /// Creates the sound object and starts the menu music after its delay (once the player model has
    /// loaded, so the music switch is read). Nothing without a renderer; a bank that fails to load is
    /// logged and the showcase stays silent.
    void StartSound();

    /// The queue the mouse (or a script) feeds, or null without a renderer.
    [[nodiscard]] engine::ui::PointerQueue* Pointers();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace showcase
