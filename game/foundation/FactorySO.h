#pragma once

#include "engine/core/Assets.h"
#include "game/foundation/IPool.h"

namespace game {

/// A factory as a shared data asset (the `SO` suffix); concrete factories say how an item is made.
template <typename T> class FactorySO : public engine::DataAsset, public IFactory<T> {
public:
    T Create() override = 0;
};

} // namespace game
