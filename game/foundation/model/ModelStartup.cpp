#include "game/foundation/model/ModelStartup.h"

#include "game/foundation/UserDataManager.h"
#include "game/foundation/model/ApplicationModel.h"

#include "engine/core/Engine.h"

namespace game {

void ModelStartup::Begin(engine::Engine& engine, std::function<void()> whenLoaded) {
    // The hook stays registered but idle once the load has run: a hook that removed itself would destroy its
    // own state while running.
    engine.AddHook(engine::Phase::AfterUpdate, [step = 0, done = std::move(whenLoaded)]() mutable {
        switch (step++) {
        case 0:
            UserDataManager::Init();
            break;
        case 1:
            UserDataManager::CheckIfFirstDataLoad();
            break;
        case 2:
            ApplicationModel::loadOrInit();
            if (done)
                done();
            break;
        default:
            step = 3;
            break;
        }
    });
}

} // namespace game
