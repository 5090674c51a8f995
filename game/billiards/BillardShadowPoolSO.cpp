/*
 * Builds one shadow from the registered template and returns it without a ball to follow;
 * BillardShadow::Show supplies that later.
 */
#include "game/billiards/BillardShadowPoolSO.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "game/billiards/BillardShadow.h"

namespace game {

engine::Ref<BillardShadow> BillardShadowFactorySO::Create() {
    engine::GameObject* object = engine::Templates::Instantiate(kTemplatePath);
    BillardShadow* shadow = object != nullptr ? object->GetComponent<BillardShadow>() : nullptr;
    if (shadow == nullptr) {
        engine::Log::Error("Failed to make a shadow: template '{}' has no shadow", kTemplatePath);
        // An object that lacks the shadow component is destroyed, so a failed call leaves nothing
        // behind.
        if (object != nullptr)
            engine::Destroy(object);
        return {};
    }
    return shadow;
}

} // namespace game
