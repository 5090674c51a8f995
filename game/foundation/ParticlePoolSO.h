#pragma once

#include "engine/anim/ParticleSystem.h"
#include "game/foundation/ComponentPoolSO.h"
#include "game/foundation/ParticleFactorySO.h"

namespace game {

/// The pool of particle systems, filled by a ParticleFactorySO.
class ParticlePoolSO : public FactoryBoundPoolSO<engine::ParticleSystem, ParticleFactorySO> {};

} // namespace game
