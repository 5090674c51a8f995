/*
 * Keeps a per-prop view over the stock held by ApplicationModel, so a prop can be switched on for
 * a shot without being spent yet. UseProp lowers just the shown count; ReduceUseProp or ReduceProp
 * then takes it from the stock, while ResetPropStatus gives it back by reading the stock again.
 * Count changes are announced through EventManager and lock changes through the channel asset.
 * PropModelLinks lets the player model reach the current manager.
 */
#include "game/levels/PropManager.h"

#include "game/foundation/analytics/EventManager.h"
#include "game/foundation/model/ApplicationModel.h"

#include "engine/core/InstallSlot.h"

namespace game {
namespace {

using GameFlowSlot = engine::InstallSlot<PropGameFlow>;

void AnnouncePropNumber(std::int32_t id) {
    if (EventManager* hub = EventManager::Instance())
        hub->OnPropNumberChange(id);
}

std::int32_t NormalProgress() {
    return ApplicationModel::GetProgressLevel(GameMode::Normal);
}

} // namespace

// [SECTION] Prop status

void PropStatus::ShowNumber(std::int32_t number) {
    // restNumber starts at 0, so a new status with an empty stock announces nothing.
    if (number == restNumber)
        return;
    // Stored before the announcement, so a listener that asks for the count gets the new one.
    restNumber = number;
    AnnouncePropNumber(Id());
}

void PropStatus::RestStatus() {
    isInUse = false;
    ShowNumber(ApplicationModel::GetCurrentPropNumber(Id()));
}

// The stock does not yet reflect a switched-on prop, so one is taken off here: with 3 in stock and
// the switch on, 2 are shown; after 3 more are added, 6 - 1 = 5.
void PropStatus::RefreshKeepingUse() {
    ShowNumber(ApplicationModel::GetCurrentPropNumber(Id()) - (isInUse ? 1 : 0));
}

// Has no guard of its own; UseProp checks the switch and the count first. Calling it twice would
// lower the shown count twice for one spent prop.
void PropStatus::SetUse() {
    isInUse = true;
    --restNumber;
    AnnouncePropNumber(Id());
}

bool PropStatus::ReduceUse() {
    if (!isInUse)
        return false;
    ApplicationModel::ReduceProp(Id());
    // Clears the switch and reads the reduced stock. With 3 in stock and 2 shown, spending one
    // leaves 2, so the shown count stays the same and nothing is announced.
    RestStatus();
    return true;
}

// [SECTION] Instance and set-up

engine::Ref<PropManager>& PropManager::InstanceSlot() {
    static engine::Ref<PropManager> instance;
    return instance;
}

PropManager* PropManager::Instance() {
    PropManager* instance = InstanceSlot().Get();
    return instance && !instance->IsBeingDestroyed() ? instance : nullptr;
}

void PropManager::Awake() {
    // A later manager does not replace a living one.
    if (Instance() == nullptr)
        InstanceSlot() = this;
    // The defaults are bound only when both slots are unnamed; naming either one keeps both as
    // they are.
    if (propDataSet.Name().empty() && propStatusChangeSO.Name().empty())
        BindDefaultAssets();
    // The names come from whichever prop manager is the instance when an event is raised.
    EventManager::SetPropNameSource([](int propId) {
        const PropManager* manager = PropManager::Instance();
        return manager ? manager->GetPropName(propId) : std::string();
    });
    // Comes after the binding because the statuses are built from the catalogue.
    InitPropStatus();
}

void PropManager::OnDestroy() {
    // A second manager that is destroyed must not clear the slot of the first.
    if (InstanceSlot().Get() == this)
        InstanceSlot().Reset();
}

void PropManager::BindDefaultAssets() {
    propDataSet.Bind(PropDataSet::kResourcePath);
    propStatusChangeSO.Bind(kPropStatusChangeChannel);
}

void PropManager::InitPropStatus() {
    // Cleared before the catalogue check, so without a catalogue every id counts as unknown.
    propStatusDic.clear();
    const PropDataSet* set = propDataSet.Get();
    if (set == nullptr)
        return;
    // Overwriting keeps the last row of a repeated id, the same one PropDataSet's map keeps.
    for (const PropData& data : set->GetPropDataLst())
        propStatusDic.insert_or_assign(data.Id, PropStatus(data));
    // A separate pass, so that every status is in the map before the first announcement goes out.
    for (auto& [id, status] : propStatusDic)
        status.RestStatus();
}

// [SECTION] Queries

bool PropManager::TryGetPropData(std::int32_t id, PropData& propData) const {
    if (const PropDataSet* set = propDataSet.Get())
        return set->TryGetPropData(id, propData);
    propData = {};
    return false;
}

std::string PropManager::GetPropName(std::int32_t id) const {
    PropData data;
    return TryGetPropData(id, data) ? data.Name : std::string();
}

PropStatus* PropManager::GetCurrentPropStatus(std::int32_t id) {
    auto it = propStatusDic.find(id);
    return it != propStatusDic.end() ? &it->second : nullptr;
}

const PropStatus* PropManager::GetCurrentPropStatus(std::int32_t id) const {
    auto it = propStatusDic.find(id);
    return it != propStatusDic.end() ? &it->second : nullptr;
}

std::int32_t PropManager::GetCurrentPropNumber(std::int32_t id) const {
    const PropStatus* status = GetCurrentPropStatus(id);
    return status ? status->restNumber : 0;
}

std::int32_t PropManager::GetPropUnlockLevel(std::int32_t id) const {
    const PropStatus* status = GetCurrentPropStatus(id);
    return status ? status->propData.UnlockLevel : 0;
}

// Reaching the level is enough here, while IsPropOverLevel needs one more: with UnlockLevel 5,
// progress 5 gives true here and false there, and progress 6 gives true for both.
bool PropManager::IsPropUnlock(std::int32_t id) const {
    const PropStatus* status = GetCurrentPropStatus(id);
    return status && NormalProgress() >= status->propData.UnlockLevel;
}

bool PropManager::IsPropOverLevel(std::int32_t id) const {
    const PropStatus* status = GetCurrentPropStatus(id);
    return status && status->propData.UnlockLevel < NormalProgress();
}

// Tests the shown count, so a single prop that is already switched on gives false although the
// stock still holds it.
bool PropManager::CanReduceProp(std::int32_t id) const {
    return IsPropUnlock(id) && GetCurrentPropNumber(id) > 0;
}

bool PropManager::IsPropInUse(std::int32_t id) const {
    const PropStatus* status = GetCurrentPropStatus(id);
    return status && status->isInUse;
}

bool PropManager::IsPropLockUse(std::int32_t id) const {
    const PropStatus* status = GetCurrentPropStatus(id);
    return status && status->LockUse();
}

// [SECTION] Actions

void PropManager::UseProp(std::int32_t id) {
    PropStatus* status = GetCurrentPropStatus(id);
    // The stock has no floor of its own: a prop is switched on only once, and only with one left to spend.
    if (!status || status->isInUse || status->restNumber <= 0)
        return;
    // Switched on before the game flow applies the prop, because ReduceProp spends nothing while
    // the switch is off.
    status->SetUse();
    GameFlowSlot::Get().UseProp(id);
    ApplicationModel::FinishPropTutorial(id);
}

void PropManager::LogConsume(std::int32_t id) {
    EventManager* hub = EventManager::Instance();
    if (hub == nullptr)
        return;
    const PropLevelRef level = GameFlowSlot::Get().CurrentLevel().value_or(PropLevelRef{});
    hub->LogPropConsume(id, level.mode, level.levelId);
}

void PropManager::ReduceUseProp() {
    // ReduceUse answers true only for props that were on, so with Hold and Aim on and Back off,
    // two are reported.
    for (auto& [id, status] : propStatusDic)
        if (status.ReduceUse())
            LogConsume(id);
}

void PropManager::ReduceProp(std::int32_t id) {
    if (PropStatus* status = GetCurrentPropStatus(id); status && status->ReduceUse())
        LogConsume(id);
}

void PropManager::ResetPropStatus() {
    for (auto& [id, status] : propStatusDic) {
        // The flag is set only while AddPropNumber runs; at other times this refresh clears the
        // switches and returns the unspent props to the shown counts.
        if (m_keepUse)
            status.RefreshKeepingUse();
        else
            status.RestStatus();
    }
}

// The lock is independent of the switch: neither resetting nor spending clears it, so it lasts
// until set again or the statuses are rebuilt. The channel is raised even for an unknown id or an
// unchanged lock.
void PropManager::SetPropLockStatus(std::int32_t id, bool locked) {
    if (PropStatus* status = GetCurrentPropStatus(id))
        status->SetStepLock(locked);
    if (IntEventChannelSO* channel = propStatusChangeSO.Get())
        channel->RaiseEvent(id);
}

void PropManager::AddPropNumber(std::int32_t id, std::int32_t number, std::string_view origin) {
    // Props bought or granted in a level leave the props already switched on for the coming shot on, so
    // the shot still spends them.
    m_keepUse = true;
    // The flag must already be set here, since a ResetPropStatus arriving during this call would
    // otherwise switch the props off.
    ApplicationModel::AddPropNumber(id, number);
    // Brings this prop's count up to date even when no refresh came during the call; a repeated
    // refresh finds the same number and announces nothing.
    if (PropStatus* status = GetCurrentPropStatus(id))
        status->RefreshKeepingUse();
    m_keepUse = false;
    if (EventManager* hub = EventManager::Instance())
        hub->LogPropObtain(id, std::string(origin), number);
}

// [SECTION] Player model links

void PropModelLinks::AddRewardLifeTime(std::int32_t seconds) {
    // The next links are held by a plain pointer and not owned, so they must outlive this object.
    if (m_next)
        m_next->AddRewardLifeTime(seconds);
    else
        IPlayerModelLinks::AddRewardLifeTime(seconds);
}

void PropModelLinks::AddDoubleStarRewardTime(std::int32_t seconds) {
    if (m_next)
        m_next->AddDoubleStarRewardTime(seconds);
    else
        IPlayerModelLinks::AddDoubleStarRewardTime(seconds);
}

void PropModelLinks::AddPropNumber(std::int32_t propId, std::int32_t number, std::string_view origin) {
    // Goes through the manager rather than m_next, so the switches are kept and the gain is
    // reported.
    if (PropManager* manager = PropManager::Instance())
        manager->AddPropNumber(propId, number, origin);
    else
        IPlayerModelLinks::AddPropNumber(propId, number, origin);
}

void PropModelLinks::ResetPropStatus() {
    // Without a manager there are no switches to clear, so the call ends here and is not passed to
    // m_next.
    if (PropManager* manager = PropManager::Instance())
        manager->ResetPropStatus();
}

void PropModelLinks::InitLife() {
    if (m_next)
        m_next->InitLife();
}

} // namespace game
