#include "tests/game/foundation/model/ModelTestContext.h"

#include "game/foundation/UserDataManager.h"
#include "game/foundation/model/ModelStartup.h"

namespace game::testing {
namespace {

using M = ApplicationModel;

class ModelStartupTest : public ModelTest {
protected:
    /// One start: the bridge, the migration and the load, a grant of coins, and the frames for the save
    /// to land.
    void LoadGranting(std::int32_t coins) {
        UserDataManager::Init();
        UserDataManager::CheckIfFirstDataLoad();
        M::loadOrInit();
        ModelStartup::WatchCloudCopy();
        M::AddCoin(coins);
        Frames(3);
    }
};

TEST_F(ModelStartupTest, AnAdoptedCloudCopyReloadsTheRemoteValues) {
    LoadGranting(5);
    SaveDictionary cloud = m_store->UserData();
    cloud["CurrentCoin"] = 900;
    cloud["PropHoldCount"] = 7;
    cloud["CurrentLife"] = 1;
    UserDataManager::CloudCopyAdopted().Raise();
    EXPECT_EQ(M::GetCurrentCoin(), 5);
    m_store->MergeAndKeepThisData(cloud);
    UserDataManager::CloudCopyAdopted().Raise();
    EXPECT_EQ(M::GetCurrentCoin(), 900);
    EXPECT_EQ(M::GetCurrentPropNumber(100), 7);
    // The lives keys are not reloaded from an adopted copy.
    EXPECT_EQ(M::CurrentLife, 5);
}

} // namespace
} // namespace game::testing
