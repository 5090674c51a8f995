/*
 * Builds one ball from the registered template and parks it until it is placed. Without a world
 * the ball skips Setup but is still parked and returned.
 */
#include "game/billiards/BillardPoolSO.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "game/billiards/Billard.h"
#include "game/billiards/BillardPhysics.h"

namespace game {

engine::Ref<Billard> BillardFactorySO::Create() {
    engine::GameObject* object = engine::Templates::Instantiate(kTemplatePath);
    Billard* ball = object != nullptr ? object->GetComponent<Billard>() : nullptr;
    if (ball == nullptr) {
        engine::Log::Error("Failed to make a ball: template '{}' has no ball", kTemplatePath);
        // The template did produce an object, only without a ball, so it is destroyed here rather
        // than left behind ownerless.
        if (object != nullptr)
            engine::Destroy(object);
        return {};
    }
    if (world != nullptr)
        ball->Setup(*world);
    // Parked balls meet nothing until the ball set places them.
    ball->ChangeColliderEnable(false);
    if (BillardPhysics* body = ball->physics())
        body->Sleep();
    return ball;
}

} // namespace game
