#pragma once

#include "engine/core/Object.h"
#include "game/billiards/BillardShadow.h"
#include "game/foundation/ComponentPoolSO.h"
#include "game/foundation/FactorySO.h"

namespace game {

/// Makes shadows from the shadow template "Billard/BillardShadow".
class BillardShadowFactorySO : public FactorySO<engine::Ref<BillardShadow>> {
public:
    static constexpr const char* kTemplatePath = "Billard/BillardShadow";

    /// A new hidden shadow; null (logged) when the template is missing.
    engine::Ref<BillardShadow> Create() override;
};

/// The pool of shadow components (a shared data asset: the "SO" suffix).
class BillardShadowPoolSO : public FactoryBoundPoolSO<BillardShadow, BillardShadowFactorySO> {};

} // namespace game
