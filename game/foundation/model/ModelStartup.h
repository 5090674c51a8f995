#pragma once

#include <functional>

namespace engine {
class Engine;
}

namespace game {

/// The player model's part of the start-up, one step per frame: the save bridge's Init, a frame later the
/// first-start migration, a frame later the model's load. The start-up sequence runs the same steps.
class ModelStartup {
public:
    /// Starts the steps on the engine's coming frames; `whenLoaded` runs right after the load.
    static void Begin(engine::Engine& engine, std::function<void()> whenLoaded = {});
};

} // namespace game
