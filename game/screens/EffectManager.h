#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "game/billiards/TableEffects.h"
#include "game/screens/BuffHeartView.h"
#include "game/screens/EffectPlayer.h"
#include "game/screens/PocketEffect.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Animator;
class GameObject;
} // namespace engine

namespace engine::render {
class Camera;
}

namespace game {

/// A buff icon for the heart and the two props that the game never shows: only its reset is reached.
class BuffEffect : public engine::Component {
public:
    std::int32_t buffId = -1;
    int step = 0;
    /// Hides the icon and its idle, collect, fly and hit parts; no buff.
    void Init();
};

/// The effects drawn on the table during a level: pooled effect players by effect name (goal-ball
/// markers, the tap ripple in the ball's colour, the potted-ball burst), the ball colours, the
/// target-pocket marker, the Hold prop's hands, the pocket banners and the extra-shot heart's view. While
/// it is the instance it is the game's TableEffects.
class EffectManager : public engine::Component, public TableEffects {
public:
    static constexpr const char* kTargetBillard = "target_billard";
    static constexpr const char* kClickBillard = "click_billard";
    static constexpr const char* kBillardPocketed = "billard_pocketed";
    static constexpr const char* kWhitePocketedReduce = "white_pocketed_reduce";
    /// The hand's press animation.
    static constexpr const char* kHandAnimation = "Hand_animation";
    static constexpr float kEffectHeight = 0.12f;

    /// The first live manager, or null.
    [[nodiscard]] static EffectManager* Instance();

    /// Registers the effect templates, then builds a manager under the parent with its pools, marker,
    /// hands, banners and heart, and wakes it.
    static EffectManager* CreateDefault(engine::GameObject* parent);
    /// The effect templates ("Effect/" + effect name), registered once.
    static void RegisterTemplates();

    /// The ball colours (0 the cue ball, 1..8 the solids); the content list when left empty.
    std::vector<engine::render::Color> selectBillardColorLst;
    std::vector<EffectPlayerPoolSO*> effectPlayerPoolSOLst;
    /// The target-pocket marker: child 0 the mouth, whose child 0 is its bright rim; both drawn with the
    /// range.
    engine::Ref<engine::GameObject> targetPocket;
    /// Child 0 the holding hand (its child 0 the animated hand, child 1 the illegal mark, child 2 the legal
    /// mark), child 1 the idle hand.
    engine::Ref<engine::GameObject> handTrans;
    engine::Ref<PocketEffect> pocketEffect;
    engine::Ref<BuffEffect> buffEffect;
    engine::Ref<BuffHeartView> buffHeartEffect;
    /// The camera the table is seen through (not owned): a collected heart flies under the in-game bar's
    /// shots heart through it.
    const engine::render::Camera* camera = nullptr;

    // Pooled players.
    [[nodiscard]] EffectPlayer* GetEffectPlayer(const std::string& name);
    void Return(EffectPlayer& player);
    void Return(EffectPlayer& player, float delay);
    EffectPlayer* PlayAnimationAt(const std::string& name, const glm::vec3& position);
    EffectPlayer* PlayParticleAt(const std::string& name, const glm::vec3& position);
    void PlayWhitePocketedReduce(const glm::vec3& position);
    /// The pool of an effect name, or null.
    [[nodiscard]] EffectPlayerPoolSO* Pool(const std::string& name) const;

    // TableEffects.
    [[nodiscard]] engine::render::Color GetColorByBillardNumber(int number) const override;
    void PlayClickBillard(const glm::vec3& position, int number) override;
    void HandIdle(const glm::vec3& position) override;
    void HandHide() override;
    void HandHoldStart(const glm::vec3& position) override;
    void HandHold(const glm::vec3& position, bool legal) override;
    void HandHoldEnd(std::function<void()> done) override;
    void PlayBillardPocketed(const glm::vec3& position) override;
    void PlayMultiShot() override;
    void RequestInRowBanner() override;
    void ResetSpecialLevel() override;
    [[nodiscard]] engine::ParticleSystem* GetTargetBillard() override;
    void Return(engine::ParticleSystem* effect) override;
    void ShowTargetPocket(const glm::vec3& position, const glm::vec3& forward, float range) override;
    void HideTargetPocket() override;
    void ShowBuff(std::int32_t buffId, const glm::vec3& pocketPosition) override;
    void HideBuff() override;
    void PlayBuffGet(const glm::vec3& pocketPosition) override;
    void BuffFly(const glm::vec3& pocketPosition, std::function<void()> done) override;

    // The hand's parts.
    [[nodiscard]] engine::GameObject* HoldHand() const;
    [[nodiscard]] engine::GameObject* IdleHand() const;
    [[nodiscard]] engine::GameObject* IllegalMark() const;
    [[nodiscard]] engine::GameObject* LegalMark() const;
    [[nodiscard]] engine::Animator* HandAnimator() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::GameObject* handPart(std::size_t first, int second = -1) const;

    std::map<std::string, EffectPlayerPoolSO*, std::less<>> m_effPoolDic;
    std::set<std::string, std::less<>> m_missingLogged;
    bool m_isInstance = false;
};

} // namespace game
