#pragma once

#include "engine/anim/AnimRandom.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectNode.h"
#include "game/records/EventRewardData.h"
#include "game/screens/CueSkinGetAnimation.h"
#include "game/screens/LevelClearAnimation.h"
#include "game/screens/ShopItemGetAnimation.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <vector>

namespace game {

/// The interface's shared reward effects over every screen: coins that burst from a point and fly to
/// the header's coin counter (paying their share as each lands), small hit particles, and the heart
/// that flies to the lives counter after lives were bought. The first manager is the instance.
class UIItemManager : public engine::Component {
public:
    /// The first live manager, or null.
    [[nodiscard]] static UIItemManager* Instance();
    /// Builds a manager on its own full-screen layer under the canvas object, and wakes it.
    static UIItemManager* CreateDefault(engine::GameObject& canvas);

    /// How many coins fly for an amount: below 100 min(n / 3, 10), below 1000 n / 45 + 10, else n / 350 + 30.
    [[nodiscard]] static int GetCoinShowCount(int coinNumber);

    /// Animator speed of a flying coin's spin.
    float rotateSpeed = 1.0f;
    /// Where free coins wait (hidden).
    engine::Ref<engine::ui::RectNode> coinParent;
    /// Plays while coins land.
    engine::Ref<engine::ParticleSystem> coinHitEff;
    /// Where hit particles live; its height is the overlay's depth.
    engine::Ref<engine::GameObject> hitEffParent;
    /// The heart-gain layer (its own image the dim background) and its flying heart: child 0 a glow,
    /// child 1 the heart, child 2 the "+n" text.
    engine::Ref<engine::ui::CanvasGroup> heartGet;
    engine::Ref<engine::ui::RectNode> heartGroup;
    engine::Ref<engine::ui::RectNode> heartAimTrans;
    /// The purchase and reward overlay.
    engine::Ref<ShopItemGetAnimation> shopItemGetAnimation;
    /// The level-clear banner.
    engine::Ref<LevelClearAnimation> levelClearAnimation;
    /// The cue-obtained overlay.
    engine::Ref<CueSkinGetAnimation> cueSkinGetAnimation;

    /// Flies showCnt coins from startPos to endPos (points of showTrans), paying realNumber coins among
    /// them as they land; the callback runs after the last. With no coin to fly the whole amount is paid
    /// and the callback runs at once.
    void FlyCoin(int showCnt, int realNumber, engine::ui::RectNode& showTrans, glm::vec2 startPos,
                 glm::vec2 endPos, std::function<void()> callback);
    /// One hit particle at (x, the overlay's depth, z), scaled; it goes back 2 s later.
    void ShowHitEff(const glm::vec3& position, float scale);
    /// The heart-gain animation with "+" and the lives added, from a point of the layer to the lives counter.
    void ShowHeartGet(int addCnt, glm::vec2 startPos);
    /// The level-clear banner, then the callback.
    void ShowLevelClear(int starCnt, std::function<void()> callback);
    /// The reward overlay for a purchase or a reward.
    void ShowShopReward(const EventRewardData& rewardData);
    /// The cue-obtained overlay for a cue skin id.
    void ShowCueSkin(int cueId);
    /// No reward icons are pooled: always none; returning one does nothing.
    [[nodiscard]] engine::GameObject* RequestRewardSkin(int id) {
        (void)id;
        return nullptr;
    }
    void ReturnRewardSkin(engine::GameObject* skin) { (void)skin; }

    /// Free coins and hit particles waiting.
    [[nodiscard]] std::size_t FreeCoins() const { return m_coinPoolLst.size(); }
    [[nodiscard]] std::size_t FreeHitEffects() const { return m_hitEffPool.size(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::ui::Image* takeCoin();
    void returnCoin(engine::ui::Image& coin);
    engine::ParticleSystem* takeHit();
    void pay(int amount);

    std::vector<engine::Ref<engine::ui::Image>> m_coinPoolLst;
    std::vector<engine::Ref<engine::ParticleSystem>> m_hitEffPool;
    engine::AnimRandom m_random;
    bool m_isInstance = false;
};

} // namespace game
