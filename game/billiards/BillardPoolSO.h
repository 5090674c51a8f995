#pragma once

#include "engine/core/Object.h"
#include "game/billiards/Billard.h"
#include "game/foundation/ComponentPoolSO.h"
#include "game/foundation/FactorySO.h"

namespace game {

class BillardWorld;

/// Makes balls from the ball template "Billard/Billard", their bodies in the given world.
class BillardFactorySO : public FactorySO<engine::Ref<Billard>> {
public:
    static constexpr const char* kTemplatePath = "Billard/Billard";

    /// A new ball, parked: collider off, at rest. Null (logged) when the template is missing.
    engine::Ref<Billard> Create() override;

    /// The physics world new balls live in (not owned).
    BillardWorld* world = nullptr;
};

/// The pool of ball components (a shared data asset: the "SO" suffix).
class BillardPoolSO : public FactoryBoundPoolSO<Billard, BillardFactorySO> {};

} // namespace game
