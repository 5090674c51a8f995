#pragma once

#include "engine/core/Templates.h"
#include "engine/ui/RectNode.h"

#include <functional>

namespace game {

/// Small interface routines shared by the screens.
class UIUtils {
public:
    /// Bursts instanceCnt copies of an interface template around the target's canvas, bobs them and flies
    /// them one after another onto the target, destroying each on arrival. Every arrival but the last
    /// pays propertyAddCnt / instanceCnt through the step callback, the last pays what is left and then
    /// the completion runs. A template that is not an interface node logs an error and only completes.
    static void FlyDiamond(const engine::Templates::Factory& instance, engine::ui::RectNode* target,
                           int instanceCnt, int propertyAddCnt, std::function<void(int)> stepCallback,
                           std::function<void()> completeCallback);
};

} // namespace game
