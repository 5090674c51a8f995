/*
 * Supplies the fakes and the fixture for analytics tests. Each fake vendor SDK records what it
 * receives and holds back its start-up callbacks until the test calls Complete, so tests can log
 * before, during and after start-up. The fixture gives the fakes to AnalyticsServices, which owns
 * them, and keeps raw pointers for inspection. Statics are reset before and after each test,
 * because the services, the Firebase wrapper and the log policy outlive a single engine.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/platform/Preferences.h"
#include "game/foundation/analytics/AnalyticsServices.h"
#include "game/foundation/analytics/FirebaseManager.h"
#include "game/foundation/analytics/LogPolicy.h"
#include "game/foundation/analytics/StatisticsController.h"
#include "tests/support/TempFolder.h"
#include "tests/support/EngineFixture.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace analyticstest {

/// What reached a fake vendor service, in order.
struct Sent {
    std::string kind; ///< "event", "property", "app_event"
    std::string name;
    // Empty optional means that the call carried no parameter list, which differs from an empty
    // list.
    std::optional<engine::AnalyticsParams> params;
    std::optional<float> value;
    std::string text; ///< a user property's value
};

/// The analytics service: records everything; the dependency check completes when the test says so.
class FakeFirebase final : public engine::IFirebaseAnalytics {
public:
    std::vector<Sent> sent;
    // A list, so that each check asked for before Complete gets its answer.
    std::vector<CheckCallback> pendingChecks;

    void CheckAndFixDependencies(CheckCallback done) override { pendingChecks.push_back(std::move(done)); }
    engine::Status LogEvent(std::string_view name,
                            const std::vector<engine::FirebaseParameter>& parameters) override {
        // Rebuilt through a visit, so each value keeps its own type: an integer does not compare
        // equal to a double by accident.
        engine::AnalyticsParams params;
        for (const auto& p : parameters)
            std::visit([&](const auto& v) { params.Set(p.name, v); }, p.value);
        sent.push_back({"event", std::string(name), std::move(params), std::nullopt, {}});
        return engine::Status::Success();
    }
    engine::Status SetUserProperty(std::string_view name, std::string_view value) override {
        sent.push_back({"property", std::string(name), std::nullopt, std::nullopt, std::string(value)});
        return engine::Status::Success();
    }
    void Complete(engine::DependencyStatus status = engine::DependencyStatus::Available) {
        // The callbacks are moved out first, because one of them may ask for another check and
        // grow the list during the loop. Such a check then waits for the next Complete.
        auto checks = std::move(pendingChecks);
        // A moved-from vector has no guaranteed content, so it is emptied explicitly.
        pendingChecks.clear();
        for (auto& check : checks)
            check(status);
    }
    // Returns copies in the order sent and leaves out user properties, even those of the same
    // name.
    [[nodiscard]] std::vector<Sent> Events(std::string_view name) const {
        std::vector<Sent> out;
        for (const Sent& s : sent)
            if (s.kind == "event" && s.name == name)
                out.push_back(s);
        return out;
    }
};

/// The social SDK: initialised when the test says so.
class FakeFacebook final : public engine::IFacebookSdk {
public:
    std::vector<Sent> sent;
    std::vector<std::function<void()>> pendingInits;
    bool initialized = false;
    int activations = 0;

    [[nodiscard]] bool IsInitialized() const override { return initialized; }
    // Only the first callback is kept; the second one is never run by this fake.
    void Init(std::function<void()> onInit, std::function<void(bool)>) override {
        pendingInits.push_back(std::move(onInit));
    }
    [[nodiscard]] bool IsLoggedIn() const override { return false; }
    // Counted rather than recorded in sent, so activations do not shift the indices of app events.
    void ActivateApp() override { ++activations; }
    engine::Status LogAppEvent(std::string_view name, std::optional<float> value,
                               const std::optional<engine::AnalyticsParams>& params) override {
        sent.push_back({"app_event", std::string(name), params, value, {}});
        return engine::Status::Success();
    }
    void Complete(bool succeeds = true) {
        // Set before the callbacks run, since they may ask IsInitialized. The callback carries no
        // result, so after Complete(false) that query is the only sign of failure.
        initialized = succeeds;
        auto inits = std::move(pendingInits);
        pendingInits.clear();
        for (auto& init : inits)
            init();
    }
};

/// The business-events SDK.
class FakeTikTok final : public engine::ITikTokSdk {
public:
    std::vector<Sent> sent;
    std::vector<InitCallback> pendingInits;

    // The app id is ignored; only the callback matters here.
    void Init(std::string_view, InitCallback done) override { pendingInits.push_back(std::move(done)); }
    engine::Status LogEvent(std::string_view name,
                            const std::optional<engine::AnalyticsParams>& params) override {
        sent.push_back({"event", std::string(name), params, std::nullopt, {}});
        return engine::Status::Success();
    }
    // Unlike the social SDK, the outcome goes to the callback itself, as a flag with a short text.
    void Complete(bool ok) {
        auto inits = std::move(pendingInits);
        pendingInits.clear();
        for (auto& init : inits)
            init(ok, ok ? "ok" : "refused");
    }
};

/// The conversion bookkeeping: a journal of what the hub asked for.
class RecordingTracker final : public game::IConversionTracker {
public:
    // Holds one short word per call, so a test can compare the whole sequence at once.
    std::vector<std::string> calls;
    void LogOpenAndRetention() override { calls.push_back("open"); }
    void LoadConversionRecord() override { calls.push_back("load"); }
    void LogSessionPostback() override { calls.push_back("session"); }
    void StartRevenueConfig() override { calls.push_back("revenue_config"); }
    void CountLevelStarted() override { calls.push_back("level"); }
    void CountInterstitialShown() override { calls.push_back("inter"); }
    void CountRewardedShown() override { calls.push_back("reward"); }
    void CountLevelWon() override { calls.push_back("won"); }
    // The arguments are dropped: the journal shows that revenue was reported, not how much.
    void LogAdRevenue(float, const std::string&, const std::string&, const std::string&,
                      const std::string&) override {
        calls.push_back("ad_revenue");
    }
};

/// A fresh engine with fake vendor services, a preference store in a temporary folder and the wrapper,
/// policy and registry back at their start.
class AnalyticsFixture : public testsupport::EngineFixture {
protected:
    AnalyticsFixture() {
        // Runs first, so that nothing left by an earlier test reaches the new fakes.
        ResetStatics();
        auto firebase = std::make_unique<FakeFirebase>();
        auto facebook = std::make_unique<FakeFacebook>();
        auto tiktok = std::make_unique<FakeTikTok>();
        auto tracker = std::make_unique<RecordingTracker>();
        // Taken before the move below, which leaves the unique_ptr empty. The raw pointers are
        // valid only while AnalyticsServices holds the fakes.
        m_firebase = firebase.get();
        m_facebook = facebook.get();
        m_tiktok = tiktok.get();
        m_tracker = tracker.get();
        game::AnalyticsServices::SetFirebase(std::move(firebase));
        game::AnalyticsServices::SetFacebook(std::move(facebook));
        game::AnalyticsServices::SetTikTok(std::move(tiktok), "test-app");
        game::AnalyticsServices::SetConversionTracker(std::move(tracker));
        m_prefs = std::move(engine::Preferences::Open(m_folder / "prefs.db")).Value();
        // Only lent, unlike the fakes: the fixture keeps ownership of the store.
        game::AnalyticsServices::SetPreferences(m_prefs.get());
        // A fixed memory size keeps results from depending on the machine that runs the tests.
        game::AnalyticsServices::SetRamMegabytes(4096);
    }
    void TearDown() override {
        // The engine goes down first, while components can still reach their services. After the
        // reset the raw fake pointers must not be used.
        EngineFixture::TearDown();
        ResetStatics();
    }
    static void ResetStatics() {
        game::AnalyticsServices::Reset();
        game::FirebaseManager::ResetForTests();
        game::LogPolicy::ResetForTests();
    }

    /// Creates the hub the way the start-up scene does.
    game::StatisticsController& CreateHub() {
        // The game object owns the component, so the returned reference lasts only as long as that
        // object.
        engine::GameObject* go = engine::GameObject::Create("StatisticsController");
        return *go->AddComponent<game::StatisticsController>();
    }

    // Declared before m_prefs, so the preference store closes before its folder is destroyed.
    engine::testutil::TempFolder m_folder;
    std::unique_ptr<engine::Preferences> m_prefs;
    FakeFirebase* m_firebase = nullptr;
    FakeFacebook* m_facebook = nullptr;
    FakeTikTok* m_tiktok = nullptr;
    RecordingTracker* m_tracker = nullptr;
};

} // namespace analyticstest
