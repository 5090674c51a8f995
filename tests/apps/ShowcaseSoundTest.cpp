// The window's showcase with the run's sound: the menu music after its delay, the popup's and the buttons'
// sounds, and a windowed start on the tests' dummy audio driver or on a machine without an audio device.

#include "apps/billiards/Showcase.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/ui/Button.h"
#include "game/foundation/model/ApplicationModel.h"
#include "game/screens/AudioPlayer.h"
#include "game/screens/SoundObject.h"

#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Gives each test a showcase wired to an audio system on the dummy driver, with both sound
// switches on.
class ShowcaseSoundTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        // These switches are static and outlive the test, so they are set before the showcase
        // exists and TearDown puts both back to 0.
        game::ApplicationModel::SFXOn = 1;
        game::ApplicationModel::MusicOn = 1;
        auto target = engine::render::OffscreenTarget::Create(540, 1170);
        ASSERT_TRUE(target.Ok()) << target.ErrorMessage();
        m_target = std::move(target).Value();
        // The device a windowed run opens, on the driver the tests use.
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        // The value is copied into a string because the pointer from getenv may no longer hold
        // after the setenv below.
        m_driver = driver ? std::optional<std::string>(driver) : std::nullopt;
        // SDL reads this variable when audio is opened, so it has to be set before the AudioSystem
        // is built with openDevice.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        m_audio = std::make_unique<engine::AudioSystem>(engine::AudioSettings{.openDevice = true});
        m_audio->AttachTo(GetEngine());
        m_showcase = std::make_unique<showcase::Showcase>(GetEngine(), m_target->Native());
    }
    void TearDown() override {
        // The showcase goes first, while the engine and the render target it was given still
        // exist. The audio system follows the base teardown because it was attached to the engine.
        m_showcase.reset();
        EngineFixture::TearDown();
        m_audio.reset();
        if (m_driver)
            setenv("SDL_AUDIODRIVER", m_driver->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
        game::ApplicationModel::SFXOn = 0;
        game::ApplicationModel::MusicOn = 0;
    }
    /// The names of the effect cues raised from now on.
    std::vector<std::string>& HearEffects() {
        // The listener stays on the channel and appends to m_effects, and the returned reference
        // sees later cues too. Call this once per test, after StartSound, since a second call
        // would record each cue twice.
        GetEngine()
            .GetAssets()
            .Get<game::AudioCueEventChannelSO>(game::SoundAssetNames::kSfxChannel)
            .OnAudioCueRequested.Add([this](game::AudioCueSO* cue, game::AudioConfigurationSO*, glm::vec3) {
                m_effects.push_back(cue->Name());
            });
        return m_effects;
    }
    // Invokes the button's handler directly, without a pointer event or hit test. A failed ASSERT
    // leaves only this helper, so the calling test goes on.
    static void Click(const char* button) {
        engine::GameObject* object = engine::GameObject::Find(button);
        ASSERT_NE(object, nullptr) << button;
        object->GetComponent<engine::ui::Button>()->onClick.Invoke();
    }
    // Follows the player's instance without a check, so it may be called only once StartSound has
    // created the player.
    [[nodiscard]] static game::SoundEmitter& Music() {
        return *game::AudioPlayer::Instance()->musicSoundEmitter.Get();
    }

    // Empty when the variable was not set at all, so that TearDown can unset it again instead of
    // leaving an empty value behind.
    std::optional<std::string> m_driver;
    std::unique_ptr<engine::AudioSystem> m_audio;
    std::unique_ptr<engine::render::OffscreenTarget> m_target;
    std::unique_ptr<showcase::Showcase> m_showcase;
    std::vector<std::string> m_effects;
};

TEST_F(ShowcaseSoundTest, TheMenuMusicStartsAfterItsDelayAndFadesIn) {
    testsupport::LogCapture log;
    EXPECT_TRUE(m_audio->HasDevice());
    m_showcase->StartSound();
    game::AudioPlayer* player = game::AudioPlayer::Instance();
    ASSERT_NE(player, nullptr);
    // The two runs bracket the delay: silent after 1.9 s, in use after 2.1 s in total.
    RunSeconds(1.9);
    EXPECT_FALSE(Music().IsInUse()) << "still waiting out the delay";
    RunSeconds(0.2);
    ASSERT_TRUE(Music().IsInUse());
    EXPECT_EQ(Music()._audioSource.Clip(), player->musicClipsToPlay.at(0)) << "the menu track";
    EXPECT_TRUE(Music().IsLooping());
    // At most about 0.2 s into the track the volume must still be under a tenth of the configured
    // one; a start at full volume would fail here.
    EXPECT_LT(Music()._audioSource.Volume(), 0.1f * player->musicAudioConfigurationSO->Volume) << "fading in";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << "every cue of the bank was found";
}

TEST_F(ShowcaseSoundTest, ThePopupOpensAndClosesWithItsSoundAndEveryButtonClicks) {
    m_showcase->StartSound();
    std::vector<std::string>& effects = HearEffects();
    Frames(1);
    Click("Pause");
    // The comparison covers the order as well: the click is raised before the popup's own cue.
    EXPECT_EQ(effects, (std::vector<std::string>{"button_click", "pop_show"}));
    Frames(30);
    // Clearing drops the cues of the opening, so the next comparison sees only what Resume raises.
    effects.clear();
    Click("Resume");
    EXPECT_EQ(effects, (std::vector<std::string>{"button_click", "pop_show"}))
        << "closing plays the same cue";
    effects.clear();
    // This button opens no popup, so the click is its only cue.
    Click("Prop");
    EXPECT_EQ(effects, (std::vector<std::string>{"button_click"}));
}

TEST_F(ShowcaseSoundTest, EffectsSwitchedOffStaySilent) {
    // SetUp switched effects on; they go off before the sound starts, and a press that otherwise
    // raises two cues must raise none.
    game::ApplicationModel::SFXOn = 0;
    m_showcase->StartSound();
    std::vector<std::string>& effects = HearEffects();
    Frames(1);
    Click("Pause");
    EXPECT_TRUE(effects.empty());
}

// The built game in a window on SDL's dummy video driver, for a few frames; answers everything it printed.
std::string RunWindowed(const std::string& audioDriver, int& exitCode) {
    engine::testutil::TempFolder folder;
    const std::filesystem::path log = folder / "run.log";
    // The variables in front of the program apply to that one command and leave the test process
    // alone. Standard error is redirected after standard output, so both end up in the log.
    const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=" + audioDriver + " '" +
                                BILLIARDS_EXE + "' --frames 20 --data-dir '" + (folder / "data").string() +
                                "' > '" + log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    // std::system answers a wait status, not an exit code. A command that did not exit normally
    // becomes -1, which also fails the callers' check for 0.
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ShowcaseWindowedSoundTest, TheDummyDriverAndAMissingDeviceBothRunCleanly) {
    int exitCode = -1;
    const std::string dummy = RunWindowed("dummy", exitCode);
    EXPECT_EQ(exitCode, 0) << dummy;
    EXPECT_THAT(dummy, Not(HasSubstr("[error]")));
    // With a working driver not even a warning about audio may appear.
    EXPECT_THAT(dummy, Not(HasSubstr("audio")));
    // No such device: one warning, then the run goes on silently.
    const std::string missing = RunWindowed("no_such_device", exitCode);
    EXPECT_EQ(exitCode, 0) << missing;
    EXPECT_THAT(missing, Not(HasSubstr("[error]")));
    const std::string warning = "Failed to open audio: ";
    const auto at = missing.find(warning);
    ASSERT_NE(at, std::string::npos) << missing;
    EXPECT_THAT(missing.substr(at), HasSubstr("playing without sound"));
    // The search resumes one character past the first hit, so it finds only a second warning.
    EXPECT_EQ(missing.find(warning, at + 1), std::string::npos) << "one warning only";
}

} // namespace
