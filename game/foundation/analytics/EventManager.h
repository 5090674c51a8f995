#pragma once

#include "engine/services/analytics/AnalyticsValue.h"
#include "game/foundation/EventChannelSO.h"
#include "game/foundation/KeptInstance.h"
#include "game/foundation/analytics/AssetSlot.h"
#include "game/foundation/analytics/EventLogChannelSO.h"
#include "game/records/LevelEnums.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// The notification hub and the builder of the game's own analytics events. Nine channels announce changes
/// of player state (each raised only while it is set and has a listener); one operation per catalogue
/// event packs its values in a fixed order for the event catalogue; four operations set user properties.
/// The first instance is kept across scene loads; a later object destroys itself. Main thread only.
class EventManager : public KeptInstance<EventManager> {
public:
    /// Asset names the default scene wiring uses.
    static constexpr const char* kCoinChangeChannel = "Channels/CoinChange";
    static constexpr const char* kCoinAddChannel = "Channels/CoinAdd";
    static constexpr const char* kLifeStatusChangeChannel = "Channels/LifeStatusChange";
    static constexpr const char* kPropChangeChannel = "Channels/PropChange";
    static constexpr const char* kCurrentCueSkinChangeChannel = "Channels/CurrentCueSkinChange";
    static constexpr const char* kCueMarkChangeChannel = "Channels/CueMarkChange";
    static constexpr const char* kIAPFreshChannel = "Channels/IAPFresh";
    static constexpr const char* kStarGotChannel = "Channels/StarGot";
    static constexpr const char* kCrownGotChannel = "Channels/CrownGot";
    /// The purchase products' id prefix: coins whose product type starts with it came from a purchase.
    static constexpr std::string_view kPurchaseProductPrefix = "com.tulbro.app.glimster.";

    /// The nine notification channel assets and the catalogue ("Chanel" is the design's spelling of five of
    /// the names, kept as given).
    AssetSlot<VoidEventChannelSO> coinChangeChanel;
    AssetSlot<IntEventChannelSO> coinAddChannel;
    AssetSlot<VoidEventChannelSO> lifeStatusChangeChanel;
    AssetSlot<IntEventChannelSO> propChangeChanel;
    AssetSlot<IntEventChannelSO> currentCueSkinChangeChannel;
    AssetSlot<VoidEventChannelSO> cueMarkChangeChannel;
    AssetSlot<VoidEventChannelSO> iapFreshChannel;
    AssetSlot<VoidEventChannelSO> starGotChanel;
    AssetSlot<VoidEventChannelSO> crownGotChanel;
    AssetSlot<EventLogChannelSO> eventLogChannelSO;

    /// Wires all ten references to the default asset names and loads those assets (the catalogue from
    /// content).
    void BindDefaultAssets();

    /// Where prop names come from (the prop manager); until set, every prop's name is empty.
    static void SetPropNameSource(std::function<std::string(int propId)> source);

    // [SECTION] Notifications
    void OnCoinChange();
    void OnCoinAdd(int amount);
    void OnLifeStatusChange();
    void OnPropNumberChange(int propId);
    void OnCurrentCueSkinChange(int skinId);
    void OnCueMarkChange();
    void OnIAPFresh();
    void OnStarGotChange();
    void OnCrownGotChange();

    // [SECTION] Helpers
    /// "level_" + mode number + "_" + level id.
    [[nodiscard]] static std::string getLevel(GameMode mode, int levelId);
    /// "success" or "fail".
    [[nodiscard]] static std::string getSuccess(bool success);
    /// The prop's name from the prop manager; empty while none is known.
    [[nodiscard]] static std::string getPropName(int propId);

    // [SECTION] Catalogue events
    void LogGameStart(GameMode mode, int levelId, const std::string& cueName, int failCount,
                      const std::string& stage, int completeCnt);
    void LogGameFinish(GameMode mode, int levelId, const std::string& result, int heartRest, int starNumber,
                       int failCount, const std::string& stage, double time, int completeCnt);
    void LogObtainCoin(int coin_num, const std::string& product_type, const std::string& origin);
    void LogConsumeCoin(int coin_num, const std::string& product_type, const std::string& origin);
    void LogPropObtain(int propId, const std::string& origin, int number);
    void LogPropConsume(int propId, GameMode mode, int level);
    void LogEventStarObtain(const std::string& origin, int number);
    void LogEventStarLevelup(int level, double time);
    void LogShopPageShow(const std::string& origin);
    void LogPropBuyShow(int propId);
    void LogPropBuyButtonClick(int propId, bool success);
    void LogLifePopShow(const std::string& origin);
    void LogLifeButtonClick(const std::string& origin, bool success);
    void LogLifeVideoButtonClick(const std::string& origin, int count);
    void LogRevivePopShow(GameMode mode, int levelId);
    void LogReviveButtonClick(GameMode mode, int levelId, bool success);
    void LogReviveVideoButtonClick(GameMode mode, int levelId, int count);
    void LogCueObtain(int id, const std::string& origin);
    void LogStorePurchaseClick(const std::string& origin, const std::string& productId);
    void LogStorePurchaseResult(const std::string& origin, bool success, const std::string& productId,
                                const std::string& price, const std::string& transactionID);
    void LogWebRequest(const std::string& name);
    void LogWebResponse(const std::string& name, bool success);

    // [SECTION] User properties
    void LogUserMaxLevel(int levelId);
    void LogUserCoin(int coin);
    void LogUserStar(int starGot);
    void LogUserCrown(int crownGot);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Raise(std::string_view eventName, std::vector<engine::AnalyticsValue> values);
    static void RaiseVoid(const AssetSlot<VoidEventChannelSO>& slot);
    static void RaiseInt(const AssetSlot<IntEventChannelSO>& slot, int value);
};

} // namespace game
