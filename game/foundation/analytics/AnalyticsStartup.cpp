/*
 * Installs the local analytics sinks, then creates the two hub objects and returns plain pointers
 * to their components, which the caller does not own.
 */
#include "game/foundation/analytics/AnalyticsStartup.h"

#include "engine/core/GameObject.h"
#include "game/foundation/analytics/AnalyticsServices.h"
#include "game/foundation/analytics/EventManager.h"
#include "game/foundation/analytics/StatisticsController.h"

namespace game {

AnalyticsStartup::Hubs AnalyticsStartup::Run(const std::filesystem::path& dataRoot,
                                             const engine::Settings& settings) {
    // Goes first because the services must be in place before the analytics hub is created.
    AnalyticsServices::InstallLocal(dataRoot, settings);
    Hubs hubs;
    hubs.events = engine::GameObject::Create("EventManager")->AddComponent<EventManager>();
    hubs.events->BindDefaultAssets();
    hubs.statistics =
        engine::GameObject::Create("StatisticsController")->AddComponent<StatisticsController>();
    return hubs;
}

} // namespace game
