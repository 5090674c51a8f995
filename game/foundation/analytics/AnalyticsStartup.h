#pragma once

#include <filesystem>

namespace engine {
class Settings;
}

namespace game {

class EventManager;
class StatisticsController;

/// The analytics part of the start-up scene, for the start-up sequence to call once the engine runs.
class AnalyticsStartup {
public:
    struct Hubs {
        EventManager* events = nullptr;
        StatisticsController* statistics = nullptr;
    };

    /// Installs the local vendor sinks (files under "analytics/" in the data folder), then creates the
    /// notification hub with its default wiring and the analytics hub, each kept across scene loads.
    static Hubs Run(const std::filesystem::path& dataRoot, const engine::Settings& settings);
};

} // namespace game
