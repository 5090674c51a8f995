#pragma once

#include "game/levels/AdManager.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace game {

/// A local ad network for tests and development ("ads.mode" "test"): the interstitial and the rewarded
/// video each load for `loadSeconds`, a show puts a full-screen card with a countdown over everything for
/// `showSeconds` (after the break overlay when one is asked for), then the video rewards or is skipped as
/// the settings say, and the ad loads again. While the card shows, game time is frozen (the engine's time
/// scale is 0) and touches reach nothing below it. All times are realtime; every callback arrives on a
/// later frame, never inside the call that asked. The banner is only a state. The network lives on its own
/// object, kept across scene loads, and is the installed ad manager while it lives.
class TestAdNetwork final : public engine::Component, public AdManager {
public:
    /// Makes the network on a new object and installs it; prefs (not owned, the platform's when null)
    /// hold "adremoved".
    static TestAdNetwork* Create(const AdSettings& settings, const engine::Preferences* prefs = nullptr);

    bool IsInterReady(const std::string& placement, const std::string& gameType) override;
    bool IsRewardReady(const std::string& placement, const std::string& gameType) override;
    void ShowInter(const std::string& placement, std::function<void()> callback, bool withAdBreak,
                   float adBreakSeconds, const std::string& gameType) override;
    void ShowReward(const std::string& placement, std::function<void(bool)> callback,
                    const std::string& gameType) override;
    void ShowBanner() override;
    void HideBanner() override;
    [[nodiscard]] bool AdRemoved() const override { return AdRemovedIn(m_prefs); }

    /// Whether the card is up (the break or the ad itself).
    [[nodiscard]] bool Showing() const { return m_phase != Phase::Idle; }
    /// Whether the ad itself runs (game time frozen).
    [[nodiscard]] bool AdRunning() const { return m_phase == Phase::Ad; }
    [[nodiscard]] bool BannerShown() const { return m_bannerShown; }
    /// The placement of the last show.
    [[nodiscard]] const std::string& LastPlacement() const { return m_placement; }
    /// The card's root object (inactive while nothing shows).
    [[nodiscard]] engine::GameObject* Card() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class Phase { Idle, Break, Ad };
    enum class Kind { Inter, Reward };
    /// One ad scene: loaded, or loading since a realtime second.
    struct Unit {
        bool loaded = false;
        double loadStart = 0.0;
    };
    struct Delivery {
        std::int64_t frame = 0;
        std::function<void()> call;
    };

    void BuildCard();
    void Begin(Kind kind, const std::string& placement, float breakSeconds);
    void StartAd();
    void Close();
    void Deliver(std::function<void()> call);
    void ReleaseClock();
    void RefreshCard(double now);
    [[nodiscard]] Unit& UnitOf(Kind kind) { return kind == Kind::Inter ? m_inter : m_reward; }
    [[nodiscard]] static double Now();

    AdSettings m_settings;
    const engine::Preferences* m_prefs = nullptr;
    Unit m_inter;
    Unit m_reward;
    Phase m_phase = Phase::Idle;
    Kind m_kind = Kind::Inter;
    double m_phaseEnd = 0.0;
    std::string m_placement;
    std::function<void()> m_interCallback;
    std::function<void(bool)> m_rewardCallback;
    std::vector<Delivery> m_deliveries;
    bool m_bannerShown = false;
    bool m_clockHeld = false;
    float m_heldScale = 1.0f;
    engine::Ref<engine::GameObject> m_card;
    engine::Ref<engine::ui::Label> m_title;
    engine::Ref<engine::ui::Label> m_countdown;
};

} // namespace game
