/*
 * Subscribes the model's remote reload to the cloud-copy signal; the handler captures nothing, so
 * no object must outlive it.
 */
#include "game/foundation/model/ModelStartup.h"

#include "game/foundation/UserDataManager.h"
#include "game/foundation/model/ApplicationModel.h"

namespace game {

void ModelStartup::WatchCloudCopy() {
    UserDataManager::CloudCopyAdopted().Add([] { ApplicationModel::LoadAllRemoteData(); });
}

} // namespace game
