/*
 * Forwards the request to the player model, whose loaders overwrite its static fields while
 * collecting the entries.
 */
#include "game/foundation/model/LegacyRemoteData.h"

#include "game/foundation/model/ApplicationModel.h"

namespace game {

std::vector<std::pair<std::string, nlohmann::json>> LegacyRemoteData::GetLegacyRemoteDataDictionary() {
    return ApplicationModel::GetLegacyRemoteDataDictionary();
}

} // namespace game
