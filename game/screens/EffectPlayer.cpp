/*
 * Makes one effect player by instantiating the factory's template and stamping it with the effect
 * name and template path, or returns an empty reference when that fails.
 */
#include "game/screens/EffectPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"

namespace game {

engine::Ref<EffectPlayer> EffectPlayerFactorySO::Create() {
    engine::GameObject* made =
        engine::Templates::Has(templatePath) ? engine::Templates::Instantiate(templatePath) : nullptr;
    EffectPlayer* player = made != nullptr ? made->GetComponent<EffectPlayer>() : nullptr;
    if (player == nullptr) {
        // A made object without an EffectPlayer is destroyed so it is not left behind in the
        // world.
        if (made != nullptr)
            engine::Destroy(made);
        if (!m_warned)
            engine::Log::Error("The effect {} has no template at {}", effName, templatePath);
        m_warned = true;
        return {};
    }
    player->effName = effName;
    player->Init(templatePath);
    return player;
}

} // namespace game
