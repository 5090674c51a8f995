/*
 * Checks the static ad facade KLOVADCustom against three situations: no ad manager, one that has
 * no ads, and a recording one that journals its calls. The recording manager answers from public
 * switches, so a test sets a switch, calls the facade and compares the journal and the error log.
 * The banner tests also advance engine time, because hiding goes on in a repeating loop until the
 * next show. A last test reads AdSettings from JSON without the engine fixture.
 */
#include "game/levels/KLOVADCustom.h"

#include "game/levels/AdManager.h"
#include "game/levels/GameFlowServices.h"

#include "engine/platform/Settings.h"
#include "engine/ui/Screen.h"

#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

/// An ad manager that writes every call into the journal and answers from its switches.
class RecordingAdManager final : public game::AdManager {
public:
    explicit RecordingAdManager(testsupport::Journal& journal) : m_journal(journal) {}

    bool IsInterReady(const std::string& placement, const std::string& gameType) override {
        m_journal.Add("inter ready? " + placement + " " + gameType);
        return interReady;
    }
    bool IsRewardReady(const std::string& placement, const std::string& gameType) override {
        m_journal.Add("reward ready? " + placement + " " + gameType);
        return rewardReady;
    }
    // The callback is only noted as present or absent and is not called. std::to_string writes six
    // decimals, so a break of 0.7 appears as 0.700000.
    void ShowInter(const std::string& placement, std::function<void()> callback, bool withAdBreak,
                   float adBreakSeconds, const std::string& gameType) override {
        m_journal.Add("inter " + placement + " " + gameType + (callback ? " callback" : " no callback") +
                      (withAdBreak ? " break " : " no break ") + std::to_string(adBreakSeconds));
    }
    void ShowReward(const std::string& placement, std::function<void(bool)> callback,
                    const std::string& gameType) override {
        m_journal.Add("reward " + placement + " " + gameType);
        // The reward is granted within the call, so a test can check the answer right after
        // ShowReward.
        if (callback)
            callback(true);
    }
    void ShowBanner() override { m_journal.Add("show banner"); }
    void HideBanner() override { m_journal.Add("hide banner"); }
    bool AdRemoved() const override { return removed; }

    bool interReady = true;
    bool rewardReady = true;
    bool removed = false;

private:
    testsupport::Journal& m_journal;
};

class SizedScreen final : public engine::ui::Screen {
public:
    explicit SizedScreen(glm::ivec2 size) : m_size(size) {}
    glm::ivec2 Size() const override { return m_size; }

private:
    glm::ivec2 m_size;
};

class KLOVADCustomTest : public testsupport::EngineFixture {
protected:
    void SetUp() override { game::AdManager::Install(&m_manager); }
    // Counts lines that match exactly, whatever lies between them.
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(m_journal.lines.begin(), m_journal.lines.end(), line));
    }

    testsupport::Journal m_journal;
    // Declared after the journal because it keeps a reference to it.
    RecordingAdManager m_manager{m_journal};
};

using Lines = std::vector<std::string>;

TEST_F(KLOVADCustomTest, WithoutAnAdManagerNothingIsReadyAndARewardIsRefusedAtOnce) {
    game::AdManager::Install(nullptr);
    testsupport::LogCapture log;
    EXPECT_FALSE(game::KLOVADCustom::IsInterReady("game_success"));
    EXPECT_FALSE(game::KLOVADCustom::IsRewardReady("mute"));
    game::KLOVADCustom::ShowInter("game_success");
    // Both readiness questions and the interstitial log one error apiece. The refused reward
    // brings the count to 4, and the one without a callback to 5.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
    std::vector<bool> answers;
    game::KLOVADCustom::ShowReward("daily_reward", [&](bool rewarded) {
        answers.push_back(rewarded);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 3) << "the refusal comes before the error is logged";
    });
    EXPECT_EQ(answers, (std::vector<bool>{false}));
    game::KLOVADCustom::ShowReward("daily_reward", {}); // without a callback it only logs
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 5);
    EXPECT_TRUE(log.Contains("Do Not Load KLOVADManager!"));
}

TEST_F(KLOVADCustomTest, WithNoAdsNothingIsReadyAndNoAnswerEverComes) {
    game::NoAdManager none;
    game::AdManager::Install(&none);
    testsupport::LogCapture log;
    EXPECT_FALSE(game::KLOVADCustom::IsInterReady("game_success"));
    EXPECT_FALSE(game::KLOVADCustom::IsRewardReady("mute"));
    int answers = 0;
    game::KLOVADCustom::ShowReward("daily_reward", [&](bool) { ++answers; });
    game::KLOVADCustom::ShowInter("game_fail");
    // Time is given for a late answer, but none comes. With this manager the reward callback is
    // dropped, so a caller must not wait for it.
    RunSeconds(5.0);
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << "an ad manager exists: no error";
}

TEST_F(KLOVADCustomTest, CallsPassThePlacementWithTheDefaultGameType) {
    EXPECT_TRUE(game::KLOVADCustom::IsInterReady("game_fail"));
    EXPECT_TRUE(game::KLOVADCustom::IsRewardReady("free_coin"));
    // The caller gives just a placement; the journal shows what is filled in: game type "default",
    // no callback and an ad break of 0.7 s.
    game::KLOVADCustom::ShowInter("game_fail");
    bool rewarded = false;
    game::KLOVADCustom::ShowReward("i_g_gamebefore", [&](bool r) { rewarded = r; });
    EXPECT_TRUE(rewarded);
    EXPECT_EQ(m_journal.lines,
              (Lines{"inter ready? game_fail default", "reward ready? free_coin default",
                     "inter game_fail default no callback break 0.700000", "reward i_g_gamebefore default"}));
}

TEST_F(KLOVADCustomTest, RemovedAdsOrAnUnloadedInterstitialAreNotReady) {
    testsupport::LogCapture log;
    m_manager.removed = true;
    // Removed ads are decided before the manager's readiness is asked, which is why the journal
    // stays empty.
    EXPECT_FALSE(game::KLOVADCustom::IsInterReady("game_success"));
    EXPECT_TRUE(log.Contains("Inter AdRemoved"));
    EXPECT_TRUE(m_journal.lines.empty()) << "removed ads never ask the manager";
    m_manager.removed = false;
    m_manager.interReady = false;
    EXPECT_FALSE(game::KLOVADCustom::IsInterReady("game_success"));
    EXPECT_TRUE(log.Contains("Do not load inter ad"));
}

TEST_F(KLOVADCustomTest, OnlyScreensAtLeastOnePointEightFiveTallHandleTheBanner) {
    struct Case {
        glm::ivec2 size;
        bool banner;
    };
    // Height over width decides: 1920 / 1080 = 1.78 is below 1.85, while 2000 / 1080 = 1.852 and
    // 1170 / 540 = 2.17 are above it. On the first screen neither hiding nor showing has an
    // effect.
    for (const Case& c : {Case{{1080, 1920}, false}, Case{{1080, 2000}, true}, Case{{540, 1170}, true}}) {
        SizedScreen screen(c.size);
        engine::ui::Screen::Install(&screen);
        m_journal.Clear();
        // Hiding comes first so that the loop can be observed; the show that follows ends it
        // before the next screen is tried.
        game::KLOVADCustom::HideBanner();
        EXPECT_EQ(game::KLOVADCustom::HideBannerRunning(), c.banner) << c.size.y;
        game::KLOVADCustom::ShowBanner();
        EXPECT_EQ(Count("show banner"), c.banner ? 1 : 0) << c.size.y;
        engine::ui::Screen::Install(nullptr);
    }
}

TEST_F(KLOVADCustomTest, HidingRepeatsInOneLoopUntilTheNextShow) {
    game::KLOVADCustom::HideBanner();
    game::KLOVADCustom::HideBanner();
    EXPECT_EQ(Count("hide banner"), 2) << "each start hides at once";
    m_journal.Clear();
    // 25 s hold two repeats, at 10 s and 20 s. Had the second call started a loop of its own,
    // there would be four.
    RunSeconds(25.0);
    EXPECT_EQ(Count("hide banner"), 2) << "one loop, every 10 s";
    testsupport::LogCapture log;
    game::KLOVADCustom::ShowBanner();
    EXPECT_TRUE(log.Contains("Stop HideBanner Animation"));
    EXPECT_EQ(m_journal.lines.back(), "show banner");
    m_journal.Clear();
    // A loop still alive would have hidden the banner about three times in this span.
    RunSeconds(30.0);
    EXPECT_TRUE(m_journal.lines.empty()) << "a show ends the hiding";
    EXPECT_FALSE(game::KLOVADCustom::HideBannerRunning());
}

TEST_F(KLOVADCustomTest, AZeroIntervalHidesOncePerFrame) {
    // Even at a zero interval the loop waits for the next frame: one hide from the call itself and
    // one for each of 5 frames make 6.
    game::KLOVADCustom::SetHideBannerIntervals(0.0f);
    game::KLOVADCustom::HideBanner();
    Frames(5);
    EXPECT_EQ(Count("hide banner"), 6);
}

TEST_F(KLOVADCustomTest, TheGameFlowsBannerGoesThroughTheFacade) {
    game::GameFlowServices::Instance().ShowBanner();
    game::GameFlowServices::Instance().HideBanner();
    EXPECT_EQ(m_journal.lines, (Lines{"show banner", "hide banner"}));
    // The running loop belongs to the facade, so it shows that the service did not go straight to
    // the manager.
    EXPECT_TRUE(game::KLOVADCustom::HideBannerRunning());
}

TEST(AdSettingsTest, ReadsTheModeAndTheTestNetworksKnobs) {
    // The last field tells whether at least one error is logged, not how many.
    struct Case {
        const char* json;
        game::AdSettings::Mode mode;
        double load;
        double show;
        bool rewards;
        bool error;
    };
    // Missing entries take their defaults quietly: mode None, 2 s to load, 3 s to show, rewards
    // on. An unknown mode falls back to None with an error. In the last case the unknown outcome
    // keeps rewards on and the load time of -1 becomes 0, again with an error logged.
    for (
        const Case& c : {
            Case{R"({})", game::AdSettings::Mode::None, 2.0, 3.0, true, false},
            Case{R"({"ads": {"mode": "none"}})", game::AdSettings::Mode::None, 2.0, 3.0, true, false},
            Case{
                R"({"ads": {"mode": "test", "test": {"loadSeconds": 0.5, "showSeconds": 4, "outcome": "skip"}}})",
                game::AdSettings::Mode::Test, 0.5, 4.0, false, false},
            Case{R"({"ads": {"mode": "admob"}})", game::AdSettings::Mode::None, 2.0, 3.0, true, true},
            Case{R"({"ads": {"mode": "test", "test": {"outcome": "maybe", "loadSeconds": -1}}})",
                 game::AdSettings::Mode::Test, 0.0, 3.0, true, true},
        }) {
        // A fresh capture for each case keeps one case's errors out of the next one's count.
        testsupport::LogCapture log;
        const auto settings = game::AdSettings::From(engine::Settings(nlohmann::ordered_json::parse(c.json)));
        EXPECT_EQ(settings.mode, c.mode) << c.json;
        EXPECT_DOUBLE_EQ(settings.loadSeconds, c.load) << c.json;
        EXPECT_DOUBLE_EQ(settings.showSeconds, c.show) << c.json;
        EXPECT_EQ(settings.rewards, c.rewards) << c.json;
        EXPECT_EQ(log.Count(engine::LogLevel::Error) > 0, c.error) << c.json;
    }
}

} // namespace
