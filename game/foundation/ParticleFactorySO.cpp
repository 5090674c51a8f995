/*
 * Each call adds one object to the scene and returns a handle to its component.
 */
#include "game/foundation/ParticleFactorySO.h"

#include "engine/core/GameObject.h"

namespace game {

engine::Ref<engine::ParticleSystem> ParticleFactorySO::Create() {
    return engine::GameObject::Create("ParticleSystem")->AddComponent<engine::ParticleSystem>();
}

} // namespace game
