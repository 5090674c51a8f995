/*
 * Turns changes of game state into channel notifications and game actions into analytics events. A
 * notification goes through RaiseVoid or RaiseInt to its bound channel; an event packs its
 * arguments into a list and goes through Raise to the catalogue, which takes them by position.
 * User properties skip both routes and go to FirebaseManager as text. The slots have to be bound
 * before notifications and events reach anything, while the source of prop names is shared by the
 * whole process and set separately.
 */
#include "game/foundation/analytics/EventManager.h"

#include "engine/core/GameObject.h"
#include "game/foundation/DataBase.h"
#include "game/foundation/analytics/FirebaseManager.h"

#include <fmt/format.h>

namespace game {

namespace {

// Kept in a function-local static, so it exists at first use whatever the start-up order, and the
// static getPropName reaches it without an instance. It starts as an empty function.
std::function<std::string(int)>& PropNameSource() {
    static std::function<std::string(int)> source;
    return source;
}

} // namespace

void EventManager::Awake() {
    ClaimInstance();
}

void EventManager::OnDestroy() {
    ReleaseInstance();
}

// The slot fixes the payload type: the assets named for coin add, prop change and cue skin change
// have to be int channels, the other six void ones.
void EventManager::BindDefaultAssets() {
    coinChangeChanel.Bind(kCoinChangeChannel);
    coinAddChannel.Bind(kCoinAddChannel);
    lifeStatusChangeChanel.Bind(kLifeStatusChangeChannel);
    propChangeChanel.Bind(kPropChangeChannel);
    currentCueSkinChangeChannel.Bind(kCurrentCueSkinChangeChannel);
    cueMarkChangeChannel.Bind(kCueMarkChangeChannel);
    iapFreshChannel.Bind(kIAPFreshChannel);
    starGotChanel.Bind(kStarGotChannel);
    crownGotChanel.Bind(kCrownGotChannel);
    eventLogChannelSO.Bind(EventLogChannelSO::kCataloguePath);
}

void EventManager::SetPropNameSource(std::function<std::string(int)> source) {
    PropNameSource() = std::move(source);
}

// [SECTION] Notifications

void EventManager::RaiseVoid(const AssetSlot<VoidEventChannelSO>& slot) {
    // Get is called anew at each raise and no pointer is kept here. The null test has to come
    // before HasListeners; without a channel or a listener the notification is dropped, not held
    // for a later listener.
    if (VoidEventChannelSO* channel = slot.Get(); channel && channel->HasListeners())
        channel->RaiseEvent();
}

void EventManager::RaiseInt(const AssetSlot<IntEventChannelSO>& slot, int value) {
    if (IntEventChannelSO* channel = slot.Get(); channel && channel->HasListeners())
        channel->RaiseEvent(value);
}

void EventManager::OnCoinChange() {
    RaiseVoid(coinChangeChanel);
}
// Carries only the amount added and does not raise coinChangeChanel, so a caller that wants those
// listeners told as well has to call OnCoinChange too.
void EventManager::OnCoinAdd(int amount) {
    RaiseInt(coinAddChannel, amount);
}
void EventManager::OnLifeStatusChange() {
    RaiseVoid(lifeStatusChangeChanel);
}
void EventManager::OnPropNumberChange(int propId) {
    RaiseInt(propChangeChanel, propId);
}
void EventManager::OnCurrentCueSkinChange(int skinId) {
    RaiseInt(currentCueSkinChangeChannel, skinId);
}
void EventManager::OnCueMarkChange() {
    RaiseVoid(cueMarkChangeChannel);
}
void EventManager::OnIAPFresh() {
    RaiseVoid(iapFreshChannel);
}
void EventManager::OnStarGotChange() {
    RaiseVoid(starGotChanel);
}
void EventManager::OnCrownGotChange() {
    RaiseVoid(crownGotChanel);
}

// [SECTION] Helpers

std::string EventManager::getLevel(GameMode mode, int levelId) {
    // The mode goes out as its enum number: a mode of value 1 with level 12 gives "level_1_12".
    // Renumbering GameMode would therefore change the reported text.
    return fmt::format("level_{}_{}", static_cast<int>(mode), levelId);
}

std::string EventManager::getSuccess(bool success) {
    return success ? "success" : "fail";
}

std::string EventManager::getPropName(int propId) {
    // Calling an empty std::function throws, so the source is tested first and an unset one gives
    // an empty name.
    return PropNameSource() ? PropNameSource()(propId) : std::string();
}

// Values carry no keys, so their order, count and types in each Log method have to agree with the
// catalogue entry. Changing one side alone can make the catalogue refuse the event.
void EventManager::Raise(std::string_view eventName, std::vector<engine::AnalyticsValue> values) {
    if (EventLogChannelSO* catalogue = eventLogChannelSO.Get())
        catalogue->RaiseLog(eventName, values);
}

// [SECTION] Catalogue events

void EventManager::LogGameStart(GameMode mode, int levelId, const std::string& cueName, int failCount,
                                const std::string& stage, int completeCnt) {
    Raise("game_start", {getLevel(mode, levelId), cueName, failCount, stage, completeCnt});
}

void EventManager::LogGameFinish(GameMode mode, int levelId, const std::string& result, int heartRest,
                                 int starNumber, int failCount, const std::string& stage, double time,
                                 int completeCnt) {
    // The order differs from the signature: time moves up to fourth place, between heartRest and
    // starNumber.
    Raise("game_finish",
          {getLevel(mode, levelId), result, heartRest, time, starNumber, failCount, stage, completeCnt});
}

void EventManager::LogObtainCoin(int coin_num, const std::string& product_type, const std::string& origin) {
    // Coins from a purchase report the purchase origin, and the product id in the origin's place.
    if (product_type.starts_with(kPurchaseProductPrefix)) {
        // The origin argument is not reported on this path. With 500 coins and a product type of
        // the prefix plus "pack1", the values are 500, the purchase origin and the full id, prefix
        // included. The return keeps the same coins from being logged a second time below.
        Raise("obtain_coin", {coin_num, std::string(DataBase::PurchaseOrigin), product_type});
        return;
    }
    Raise("obtain_coin", {coin_num, product_type, origin});
}

void EventManager::LogConsumeCoin(int coin_num, const std::string& product_type, const std::string& origin) {
    Raise("consume_coin", {coin_num, product_type, origin});
}

void EventManager::LogPropObtain(int propId, const std::string& origin, int number) {
    // With no name source set, the event is still raised, with empty text in the first place.
    Raise("game_prop_obtain", {getPropName(propId), origin, number});
}

void EventManager::LogPropConsume(int propId, GameMode mode, int level) {
    Raise("game_prop_consume", {getPropName(propId), getLevel(mode, level)});
}

void EventManager::LogEventStarObtain(const std::string& origin, int number) {
    Raise("event_star_obtain", {origin, number});
}

void EventManager::LogEventStarLevelup(int level, double time) {
    Raise("event_star_levelup", {level, time});
}

void EventManager::LogShopPageShow(const std::string& origin) {
    Raise("game_shop_page_show", {origin});
}

void EventManager::LogPropBuyShow(int propId) {
    Raise("game_prop_buy_pop_show", {getPropName(propId)});
}

void EventManager::LogPropBuyButtonClick(int propId, bool success) {
    Raise("game_prop_buy_button_click", {getPropName(propId), getSuccess(success)});
}

void EventManager::LogLifePopShow(const std::string& origin) {
    Raise("game_life_pop_show", {origin});
}

void EventManager::LogLifeButtonClick(const std::string& origin, bool success) {
    Raise("game_life_button_click", {origin, getSuccess(success)});
}

void EventManager::LogLifeVideoButtonClick(const std::string& origin, int count) {
    Raise("game_life_video_button_click", {origin, count});
}

void EventManager::LogRevivePopShow(GameMode mode, int levelId) {
    Raise("game_revive_pop_show", {getLevel(mode, levelId)});
}

void EventManager::LogReviveButtonClick(GameMode mode, int levelId, bool success) {
    Raise("game_revive_button_click", {getLevel(mode, levelId), getSuccess(success)});
}

// Shares its catalogue entry with LogLifeVideoButtonClick, so both have to keep the same shape: a
// text, then an int.
void EventManager::LogReviveVideoButtonClick(GameMode mode, int levelId, int count) {
    // Revive videos are counted with the life videos, the level text in the origin's slot.
    Raise("game_life_video_button_click", {getLevel(mode, levelId), count});
}

void EventManager::LogCueObtain(int id, const std::string& origin) {
    // The id is sent as text, so the catalogue has to declare this parameter as a string, not an
    // int.
    Raise("cue_obtain", {std::to_string(id), origin});
}

void EventManager::LogStorePurchaseClick(const std::string& origin, const std::string& productId) {
    Raise("store_purchase_click", {origin, productId});
}

void EventManager::LogStorePurchaseResult(const std::string& origin, bool success,
                                          const std::string& productId, const std::string& price,
                                          const std::string& transactionID) {
    // The product id goes before the result, although the signature has success first.
    Raise("store_purchase_result", {origin, productId, getSuccess(success), price, transactionID});
}

void EventManager::LogWebRequest(const std::string& name) {
    Raise("web_request", {name});
}

void EventManager::LogWebResponse(const std::string& name, bool success) {
    Raise("web_response", {name, getSuccess(success)});
}

// [SECTION] User properties

void EventManager::LogUserMaxLevel(int levelId) {
    // Properties need no bound catalogue, only FirebaseManager, which takes text and holds the
    // value back until its start-up has ended.
    FirebaseManager::SetUserProperty("max_level", std::to_string(levelId));
}
void EventManager::LogUserCoin(int coin) {
    FirebaseManager::SetUserProperty("coins", std::to_string(coin));
}
void EventManager::LogUserStar(int starGot) {
    FirebaseManager::SetUserProperty("stars", std::to_string(starGot));
}
void EventManager::LogUserCrown(int crownGot) {
    FirebaseManager::SetUserProperty("crowns", std::to_string(crownGot));
}

} // namespace game
