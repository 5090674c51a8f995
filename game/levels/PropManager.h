#pragma once

#include "game/foundation/EventChannelSO.h"
#include "game/foundation/analytics/AssetSlot.h"
#include "game/foundation/model/PlayerModelLinks.h"
#include "game/levels/PropDataSet.h"
#include "game/records/LevelEnums.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace game {

/// The level being played, as the prop manager reports it with a consumed prop.
struct PropLevelRef {
    GameMode mode = GameMode::Normal;
    std::int32_t levelId = 0;
};

/// What the prop manager needs of the game flow: applying a prop the player switched on, and the level being
/// played. The game flow installs itself (engine::InstallSlot<PropGameFlow>); until then nothing is applied
/// and no level is loaded.
class PropGameFlow {
public:
    virtual ~PropGameFlow() = default;
    /// Applies the prop to the coming shot (Back undoes at once, Aim lengthens the guide line, Hold frees the
    /// cue ball).
    virtual void UseProp(std::int32_t propId) { (void)propId; }
    /// The loaded level, or none.
    [[nodiscard]] virtual std::optional<PropLevelRef> CurrentLevel() const { return std::nullopt; }
};

/// One prop as a level shows it: the count on its button, whether the player switched it on for the coming
/// shot and whether the run locked it for that shot.
class PropStatus {
public:
    /// A copy of the catalogue entry.
    PropData propData;
    /// The count shown: the stock, one less while the prop is switched on.
    std::int32_t restNumber = 0;
    /// Switched on for the coming shot and not yet spent.
    bool isInUse = false;
    /// Locked by the run for the coming shot.
    bool isStepLock = false;

    PropStatus() = default;
    explicit PropStatus(PropData data) : propData(std::move(data)) {}

    [[nodiscard]] std::int32_t Id() const { return propData.Id; }
    /// The prop applies to the coming shot (locked or switched on).
    [[nodiscard]] bool LockUse() const { return isStepLock || isInUse; }

    /// Reads the count from the stock again and clears the switch; a changed count is announced.
    void RestStatus();
    /// Switches the prop on: one less shown, announced.
    void SetUse();
    /// Spends one from the stock when switched on, then reads the status again; answers whether one was
    /// spent.
    bool ReduceUse();
    void SetStepLock(bool locked) { isStepLock = locked; }

private:
    friend class PropManager;
    /// Reads the count from the stock again, keeping the switch (one less shown while it is on).
    void RefreshKeepingUse();
    /// Shows the count, announcing it when it changed.
    void ShowNumber(std::int32_t number);
};

/// The props of the player in a level: one status per catalogue entry, and using, consuming, refunding and
/// adding props. The first one created is the instance. An id the catalogue does not hold answers 0, false,
/// none or the empty text, and actions on it do nothing unless stated.
class PropManager : public engine::Component {
public:
    /// Asset name of the prop-status channel in the default scene wiring.
    static constexpr const char* kPropStatusChangeChannel = "Channels/PropStatusChange";

    /// The instance while it lives, else null.
    [[nodiscard]] static PropManager* Instance();

    /// The catalogue (a shared data asset).
    AssetSlot<PropDataSet> propDataSet;
    /// Raised with a prop id when its lock changes.
    AssetSlot<IntEventChannelSO> propStatusChangeSO;
    /// One status per catalogue entry, by id.
    std::map<std::int32_t, PropStatus> propStatusDic;

    /// Wires the catalogue and the channel to their default asset names and loads them.
    void BindDefaultAssets();
    /// Builds the statuses again from the catalogue (each reads its count; a prop with stock announces it).
    void InitPropStatus();

    // [SECTION] Queries
    /// True and a copy of the entry; false and the all-zero record for an unknown id, with no message.
    [[nodiscard]] bool TryGetPropData(std::int32_t id, PropData& propData) const;
    [[nodiscard]] std::string GetPropName(std::int32_t id) const;
    [[nodiscard]] PropStatus* GetCurrentPropStatus(std::int32_t id);
    [[nodiscard]] const PropStatus* GetCurrentPropStatus(std::int32_t id) const;
    /// The count shown.
    [[nodiscard]] std::int32_t GetCurrentPropNumber(std::int32_t id) const;
    [[nodiscard]] std::int32_t GetPropUnlockLevel(std::int32_t id) const;
    /// The Normal progress level has reached the unlock level.
    [[nodiscard]] bool IsPropUnlock(std::int32_t id) const;
    /// The Normal progress level is past the unlock level.
    [[nodiscard]] bool IsPropOverLevel(std::int32_t id) const;
    /// Unlocked and at least one shown.
    [[nodiscard]] bool CanReduceProp(std::int32_t id) const;
    [[nodiscard]] bool IsPropInUse(std::int32_t id) const;
    /// The prop applies to the coming shot (locked by the run or switched on).
    [[nodiscard]] bool IsPropLockUse(std::int32_t id) const;

    // [SECTION] Actions
    /// Switches the prop on, has the game flow apply it and records its tutorial as done. A prop already
    /// switched on, or with none left to spend, stays as it is.
    void UseProp(std::int32_t id);
    /// The shot is taken: spends every prop switched on, each reported as consumed.
    void ReduceUseProp();
    /// Spends the prop at once (the undo's Back) and reports it as consumed; nothing when it is not on.
    void ReduceProp(std::int32_t id);
    /// Every prop reads its count again and nothing stays switched on (a prop not shot is given back).
    void ResetPropStatus();
    /// Sets the run's lock of the prop for the coming shot, then raises the prop-status channel with the id.
    void SetPropLockStatus(std::int32_t id, bool locked);
    /// Adds to the stock, stores it and reports the props as obtained from the origin. Props switched on for
    /// the coming shot stay on.
    void AddPropNumber(std::int32_t id, std::int32_t number, std::string_view origin);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Ref<PropManager>& InstanceSlot();
    /// Reports one spent prop with the level being played (Normal 0 without one).
    static void LogConsume(std::int32_t id);

    /// While props are added: the player model's refresh keeps the switches.
    bool m_keepUse = false;
};

/// The player model's prop links answered by the prop manager while it lives (the model's own defaults
/// otherwise); the other links go to the next links, or to the model's defaults when there are none.
class PropModelLinks : public IPlayerModelLinks {
public:
    explicit PropModelLinks(IPlayerModelLinks* next = nullptr) : m_next(next) {}

    void AddRewardLifeTime(std::int32_t seconds) override;
    void AddDoubleStarRewardTime(std::int32_t seconds) override;
    void AddPropNumber(std::int32_t propId, std::int32_t number, std::string_view origin) override;
    void ResetPropStatus() override;
    void InitLife() override;

private:
    IPlayerModelLinks* m_next;
};

} // namespace game
