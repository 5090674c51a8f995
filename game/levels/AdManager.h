#pragma once

#include <functional>
#include <string>

namespace engine {
class Preferences;
class Settings;
} // namespace engine

namespace game {

/// The ad manager as the ad facade reaches it: readiness and shows of interstitials and rewarded videos
/// under a placement and a game type, the banner, and whether the player bought ads removal. One is
/// installed while it lives; the facade treats a missing one as "no ad manager". Main thread only.
class AdManager {
public:
    /// The preference that records ads removal (1: bought).
    static constexpr const char* kAdRemovedKey = "adremoved";

    virtual ~AdManager() = default;

    [[nodiscard]] virtual bool IsInterReady(const std::string& placement, const std::string& gameType) = 0;
    [[nodiscard]] virtual bool IsRewardReady(const std::string& placement, const std::string& gameType) = 0;
    /// Shows an interstitial, after the manager's own break overlay for adBreakSeconds when withAdBreak;
    /// the callback (may be empty) runs once it is over or refused.
    virtual void ShowInter(const std::string& placement, std::function<void()> callback, bool withAdBreak,
                           float adBreakSeconds, const std::string& gameType) = 0;
    /// Shows a rewarded video; the callback gets true when the video reached its reward, false when it was
    /// skipped, and nothing at all when no video was loaded.
    virtual void ShowReward(const std::string& placement, std::function<void(bool)> callback,
                            const std::string& gameType) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    /// Whether ads removal was bought (the preference "adremoved" is 1).
    [[nodiscard]] virtual bool AdRemoved() const = 0;

    /// The installed manager, or null.
    [[nodiscard]] static AdManager* Instance();
    /// Installs a manager (not owned; null removes it).
    static void Install(AdManager* manager);
    /// Removes the manager only if it is still the installed one.
    static void Uninstall(AdManager* manager);
    /// Reads "adremoved" from the preference store (the running platform's when null); false without one.
    [[nodiscard]] static bool AdRemovedIn(const engine::Preferences* prefs);
};

/// The ad manager of a build without an ad network ("ads.mode" "none"): nothing is ever ready, shows are
/// dropped without a callback, and the banner never appears.
class NoAdManager final : public AdManager {
public:
    /// Reads ads removal from the store (not owned; the running platform's when null).
    explicit NoAdManager(const engine::Preferences* prefs = nullptr) : m_prefs(prefs) {}

    bool IsInterReady(const std::string&, const std::string&) override { return false; }
    bool IsRewardReady(const std::string&, const std::string&) override { return false; }
    void ShowInter(const std::string&, std::function<void()>, bool, float, const std::string&) override {}
    void ShowReward(const std::string&, std::function<void(bool)>, const std::string&) override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    [[nodiscard]] bool AdRemoved() const override { return AdRemovedIn(m_prefs); }

private:
    const engine::Preferences* m_prefs;
};

/// Which local ad manager a run uses and how its test network behaves: "ads.mode" ("none" or "test") and
/// "ads.test" {"loadSeconds", "showSeconds", "outcome": "reward" or "skip"}.
struct AdSettings {
    static constexpr const char* kModeKey = "ads.mode";
    static constexpr const char* kTestKey = "ads.test";

    enum class Mode { None, Test };

    Mode mode = Mode::None;
    /// Realtime seconds an ad takes to load, at the start and again after each show.
    double loadSeconds = 2.0;
    /// Realtime seconds a shown ad stays on screen.
    double showSeconds = 3.0;
    /// Whether a rewarded video ends with its reward (else the player skips it).
    bool rewards = true;

    /// Reads the settings; a missing value keeps its default, an unknown mode or outcome is logged and
    /// falls back to no ads or to the reward.
    [[nodiscard]] static AdSettings From(const engine::Settings& settings);
};

} // namespace game
