#pragma once

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Object.h"
#include "game/foundation/FactorySO.h"

namespace game {

/// Makes particle systems: each a new scene object named "ParticleSystem" carrying one.
class ParticleFactorySO : public FactorySO<engine::Ref<engine::ParticleSystem>> {
public:
    engine::Ref<engine::ParticleSystem> Create() override;
};

} // namespace game
