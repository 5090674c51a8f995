#pragma once

#include "game/foundation/SaveStoreHooks.h"

namespace game {

/// The legacy preference data of earlier installations, as the save bridge copies it on the first start.
class LegacyRemoteData final : public ILegacyDataSource {
public:
    /// The 16 remote entries of the player model's legacy loaders, in order.
    [[nodiscard]] std::vector<std::pair<std::string, nlohmann::json>>
    GetLegacyRemoteDataDictionary() override;
};

} // namespace game
