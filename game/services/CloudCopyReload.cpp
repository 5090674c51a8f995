/*
 * Ties the save store's cloud-copy event to a restart of the game: the constructor subscribes Run,
 * the destructor removes it by the kept id, and Run reloads the player model before the steps that
 * depend on it.
 */
#include "game/services/CloudCopyReload.h"

#include "game/foundation/UserDataManager.h"
#include "game/foundation/model/ApplicationModel.h"
#include "game/levels/GameManager.h"
#include "game/screens/UIManager.h"
#include "game/services/UIExtension.h"

namespace game {

CloudCopyReload::CloudCopyReload() : m_subscription(UserDataManager::CloudCopyAdopted().Add(&Run)) {}

CloudCopyReload::~CloudCopyReload() {
    UserDataManager::CloudCopyAdopted().Remove(m_subscription);
}

void CloudCopyReload::Run() {
    ApplicationModel::LoadAllRemoteData();
    if (UIExtension* overlay = UIExtension::Instance())
        overlay->FreshCueGotStatus();
    // Without a game flow the model and the cues are still renewed; only the restart is skipped.
    GameManager* flow = GameManager::Instance();
    if (flow == nullptr)
        return;
    if (UIManager* screens = UIManager::Instance()) {
        screens->PopAll();
        screens->TutorialHide();
    }
    if (!ApplicationModel::IsTutorial1Finished()) {
        flow->TutorialGameStart();
        return;
    }
    flow->ClearLevelData();
    flow->GameInit();
}

} // namespace game
