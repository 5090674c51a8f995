// The table effects: what each operation leaves on the table (places, colours, pooled players), the
// banner rules, the hands of the Hold prop and the extra-shot heart's flight, with the sounds they raise.

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWorld.h"
#include "game/billiards/PocketTrigger.h"
#include "game/billiards/TableEffects.h"
#include "game/foundation/model/ApplicationModel.h"
#include "game/levels/BuffHeartEffect.h"
#include "game/screens/AudioCueSO.h"
#include "game/screens/EffectLabel.h"
#include "game/screens/EffectManager.h"
#include "game/screens/InGame.h"
#include "game/screens/UIManager.h"
#include "game/screens/SoundObject.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using game::EffectManager;
using game::EffectPlayer;
using game::EffectSprite;
using ::testing::ElementsAre;

// Margin for world positions; directions and other values that pass through a rotation use a wider
// one.
constexpr float kNear = 1e-4f;

class EffectManagerTest : public testsupport::EngineFixture {
protected:
    // Order matters here: sound is switched on and the listener attached before the effects are
    // created, and the list is emptied after the first frame, so a test hears only what it raises
    // itself. Sounds are recorded as requested cue names, not as audio played.
    void SetUp() override {
        game::ApplicationModel::SFXOn = 1;
        auto sound = game::CreateSoundObject();
        ASSERT_TRUE(sound.Ok()) << sound.ErrorMessage();
        GetEngine()
            .GetAssets()
            .Get<game::AudioCueEventChannelSO>(game::SoundAssetNames::kSfxChannel)
            .OnAudioCueRequested.Add([this](game::AudioCueSO* cue, game::AudioConfigurationSO*, glm::vec3) {
                m_sounds.push_back(cue->Name());
            });
        m_effects = EffectManager::CreateDefault(nullptr);
        Frames(1);
        m_sounds.clear();
    }
    // SFXOn is static and would carry over into the next test in the same process, so it goes back
    // to 0 once the engine is torn down.
    void TearDown() override {
        EngineFixture::TearDown();
        game::ApplicationModel::SFXOn = 0;
    }

    // Counts exact name matches since the list was last cleared.
    [[nodiscard]] int Heard(const std::string& name) const {
        return static_cast<int>(std::count(m_sounds.begin(), m_sounds.end(), name));
    }
    // A pocket with just an id and a place, which is what the heart tests need to show a heart and
    // to match it to a pocket.
    game::PocketTrigger& Pocket(int id, glm::vec3 at) {
        engine::GameObject* object = engine::GameObject::Create("Pocket" + std::to_string(id));
        object->GetTransform().SetPosition(at);
        auto* pocket = object->AddComponent<game::PocketTrigger>();
        pocket->id = id;
        return *pocket;
    }
    // Players that are handed out are not counted, so taking one lowers the number and returning
    // it raises it again.
    [[nodiscard]] std::size_t Waiting(const char* name) const {
        return m_effects->Pool(name)->Available.size();
    }

    EffectManager* m_effects = nullptr;
    std::vector<std::string> m_sounds;
};

TEST_F(EffectManagerTest, ServesAsTheTableEffectsWhileItLives) {
    EXPECT_EQ(&game::TableEffects::Instance(), m_effects);
    // TableEffects::Instance() returns a reference, so something must still answer once the
    // manager is gone; the test only asks that it is another object. EffectManager::Instance()
    // goes back to null.
    engine::Destroy(&m_effects->GetGameObject());
    Frames(1);
    EXPECT_NE(&game::TableEffects::Instance(), m_effects);
    EXPECT_EQ(EffectManager::Instance(), nullptr);
}

TEST_F(EffectManagerTest, BallColoursComeFromTheManagersListByBallColourIndex) {
    // Nine entries whose red value is a tenth of their index, so the colour returned tells which
    // entry was picked: ball 9 must give 0.1, entry 1.
    m_effects->selectBillardColorLst.clear();
    for (int i = 0; i < 9; ++i)
        m_effects->selectBillardColorLst.push_back({static_cast<float>(i) / 10.0f, 0.0f, 0.0f, 1.0f});
    struct Case {
        int number;
        int entry;
    };
    // Striped balls share the entry of the solid eight below them, as 9 takes 1 and 15 takes 7.
    // Numbers outside 0 to 15 take the entry of the nearest end: -1 gives 0, and 16 gives 7 like
    // ball 15.
    for (Case c : {Case{0, 0}, Case{1, 1}, Case{9, 1}, Case{8, 8}, Case{15, 7}, Case{-1, 0}, Case{16, 7}})
        EXPECT_FLOAT_EQ(m_effects->GetColorByBillardNumber(c.number).r, static_cast<float>(c.entry) / 10.0f)
            << "ball " << c.number;
}

TEST_F(EffectManagerTest, EachPoolIsPrewarmedWithTwoAndTheMarkerGoesBackToIt) {
    EXPECT_EQ(Waiting(EffectManager::kTargetBillard), 2u);
    // One burst stays parked out of sight for the whole run.
    EXPECT_EQ(Waiting(EffectManager::kBillardPocketed), 1u);

    engine::ParticleSystem* marker = m_effects->GetTargetBillard();
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(marker->IsPlaying());
    EXPECT_EQ(Waiting(EffectManager::kTargetBillard), 1u);

    // Returning switches the marker off, hangs it back under the pool's root and makes it
    // available again; all three are checked below.
    m_effects->Return(marker);
    EXPECT_FALSE(marker->GetGameObject().ActiveSelf());
    EXPECT_EQ(marker->GetTransform().Parent(), &m_effects->Pool(EffectManager::kTargetBillard)->PoolRoot());
    EXPECT_EQ(Waiting(EffectManager::kTargetBillard), 2u);
    // The same marker is handed out next.
    EXPECT_EQ(m_effects->GetTargetBillard(), marker);
}

TEST_F(EffectManagerTest, TheTapRippleIsTintedWithTheBallsColourAndGoesBackAfterItsClip) {
    const glm::vec3 at{0.2f, 0.0f, -0.3f};
    m_effects->PlayClickBillard(at, 11);
    EXPECT_EQ(Waiting(EffectManager::kClickBillard), 1u);
    // One ripple is still waiting in the pool, so the expected count of one also relies on the
    // search leaving that inactive player out.
    std::vector<EffectPlayer*> shown;
    for (EffectPlayer* player : GetEngine().GetWorld().FindObjectsOfType<EffectPlayer>())
        if (player->Name() == EffectManager::kClickBillard)
            shown.push_back(player);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NEAR(glm::distance(shown[0]->GetTransform().Position(), at), 0.0f, kNear);
    // Ball 11 shares its colour with ball 3, since 11 - 8 = 3, so the stripe is checked against
    // the solid.
    const engine::render::Color three = m_effects->GetColorByBillardNumber(3);
    engine::Transform& t = shown[0]->GetTransform();
    // Without at least one child the loop below would check nothing and still pass.
    ASSERT_GT(t.ChildCount(), 0u);
    for (std::size_t i = 0; i < t.ChildCount(); ++i) {
        const EffectSprite* sprite = t.GetChild(i).GetGameObject().GetComponent<EffectSprite>();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->color, three);
    }
    // The clip is over by now, and the player has gone back without anyone calling Return.
    RunSeconds(0.45);
    EXPECT_FALSE(shown[0]->GetGameObject().ActiveSelf());
    EXPECT_EQ(Waiting(EffectManager::kClickBillard), 2u);
}

TEST_F(EffectManagerTest, ThePottedBallBurstPlaysAtEffectHeightOverThePocket) {
    m_effects->PlayBillardPocketed({0.5f, -0.3f, 1.2f});
    engine::ParticleSystem* burst = nullptr;
    // The burst that stays parked has the same name, so the x limit tells the two apart: the one
    // just played stands at 0.5.
    for (EffectPlayer* player : GetEngine().GetWorld().FindObjectsOfType<EffectPlayer>())
        if (player->Name() == EffectManager::kBillardPocketed && player->GetTransform().Position().x < 1.0f)
            burst = player->GetGameObject().GetComponent<engine::ParticleSystem>();
    ASSERT_NE(burst, nullptr);
    const glm::vec3 at = burst->GetTransform().Position();
    EXPECT_NEAR(at.x, 0.5f, kNear);
    // The height passed in, -0.3, is ignored; only x and z come from the pocket.
    EXPECT_NEAR(at.y, EffectManager::kEffectHeight, kNear);
    EXPECT_NEAR(at.z, 1.2f, kNear);
    // Particles need some frames to be emitted, so the count is not read straight after the call.
    Frames(2);
    EXPECT_GT(burst->ParticleCount(), 0);
    RunSeconds(burst->settings.duration + 0.05);
    EXPECT_FALSE(burst->GetGameObject().ActiveSelf());
}

// Three requests for the same unknown name, the last through PlayAnimationAt, all give null but
// leave a single error in the log. A caller therefore has to handle null without counting on a
// fresh message.
TEST_F(EffectManagerTest, AMissingEffectShowsNothingAndIsLoggedOnce) {
    testsupport::LogCapture log;
    EXPECT_EQ(m_effects->GetEffectPlayer("confetti"), nullptr);
    EXPECT_EQ(m_effects->GetEffectPlayer("confetti"), nullptr);
    EXPECT_EQ(m_effects->PlayAnimationAt("confetti", glm::vec3(0.0f)), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Get EffectPlayer but not have name confetti"));
}

TEST_F(EffectManagerTest, AnEffectDestroyedBeforeItsReturnIsForgottenQuietly) {
    testsupport::LogCapture log;
    m_effects->PlayClickBillard(glm::vec3(0.0f), 1);
    std::vector<EffectPlayer*> shown;
    for (EffectPlayer* player : GetEngine().GetWorld().FindObjectsOfType<EffectPlayer>())
        if (player->Name() == EffectManager::kClickBillard)
            shown.push_back(player);
    ASSERT_EQ(shown.size(), 1u);
    engine::Destroy(&shown[0]->GetGameObject());
    // Runs past the moment the ripple would have gone back by itself, so a return that still
    // touched the destroyed object would show up in the log.
    RunSeconds(0.6);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    // The pool never hands the destroyed one out: a fresh ripple still plays.
    m_effects->PlayClickBillard(glm::vec3(0.0f), 2);
    // Of the two prewarmed ripples one was destroyed and the call above took the other, so this
    // one asks a pool with none waiting.
    m_effects->PlayClickBillard(glm::vec3(0.0f), 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(EffectManagerTest, TheTargetPocketMarkerFacesAlongThePocketAndDrawsItsRange) {
    const glm::vec3 at{0.6f, 0.0f, -1.2f};
    // Normalised because the marker's Forward() is a unit vector, and the distance between the two
    // is only near zero if the lengths match as well.
    const glm::vec3 forward = glm::normalize(glm::vec3(1.0f, 0.0f, -1.0f));
    m_effects->ShowTargetPocket(at, forward, 70.0f);
    engine::GameObject* marker = m_effects->targetPocket.Get();
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->ActiveSelf());
    EXPECT_NEAR(glm::distance(marker->GetTransform().Position(), at), 0.0f, kNear);
    EXPECT_NEAR(glm::distance(marker->GetTransform().Forward(), forward), 0.0f, 1e-3f);
    // The range is drawn by two nested sprites, the first child and that child's own first child,
    // and both must get the same 70 degrees.
    engine::Transform& mouth = marker->GetTransform().GetChild(0);
    EXPECT_FLOAT_EQ(mouth.GetGameObject().GetComponent<EffectSprite>()->angle, 70.0f);
    EXPECT_FLOAT_EQ(mouth.GetChild(0).GetGameObject().GetComponent<EffectSprite>()->angle, 70.0f);
    EXPECT_EQ(Heard("target_pocket_show"), 1);
    m_effects->HideTargetPocket();
    EXPECT_FALSE(marker->ActiveSelf());
}

TEST_F(EffectManagerTest, TheHandsFollowTheHoldProp) {
    const glm::vec3 ball{0.1f, 0.03f, 0.4f};
    // The idle hand stands exactly on the ball, at the ball's own height, whereas the holding hand
    // below is lifted to kEffectHeight.
    m_effects->HandIdle(ball);
    EXPECT_TRUE(m_effects->IdleHand()->ActiveSelf());
    EXPECT_FALSE(m_effects->HoldHand()->ActiveSelf());
    EXPECT_NEAR(glm::distance(m_effects->handTrans->GetTransform().Position(), ball), 0.0f, kNear);

    m_effects->HandHoldStart(ball);
    EXPECT_TRUE(m_effects->HoldHand()->ActiveSelf());
    EXPECT_FALSE(m_effects->IllegalMark()->ActiveSelf());
    EXPECT_NEAR(m_effects->handTrans->GetTransform().Position().y, EffectManager::kEffectHeight, kNear);
    engine::Animator* press = m_effects->HandAnimator();
    ASSERT_NE(press, nullptr);
    // The press clip is started but frozen: it counts as playing at speed 0 and time 0, so the
    // hand stays in its first pose until HandHoldEnd sets the speed to 1.
    EXPECT_TRUE(press->IsPlaying(EffectManager::kHandAnimation));
    EXPECT_FLOAT_EQ(press->Speed(), 0.0f);
    EXPECT_FLOAT_EQ(press->Time(), 0.0f);

    const glm::vec3 spot{-0.2f, 0.0f, 0.1f};
    // The flag says whether the ball may be put down here, and the two marks swap with it so that
    // exactly one is on. The spot gives x and z, while the height stays at kEffectHeight.
    m_effects->HandHold(spot, false);
    EXPECT_TRUE(m_effects->IllegalMark()->ActiveSelf());
    EXPECT_FALSE(m_effects->LegalMark()->ActiveSelf());
    EXPECT_FALSE(m_effects->IdleHand()->ActiveSelf());
    const glm::vec3 held = m_effects->handTrans->GetTransform().Position();
    EXPECT_NEAR(glm::distance(held, glm::vec3(spot.x, EffectManager::kEffectHeight, spot.z)), 0.0f, kNear);
    m_effects->HandHold(spot, true);
    EXPECT_FALSE(m_effects->IllegalMark()->ActiveSelf());
    EXPECT_TRUE(m_effects->LegalMark()->ActiveSelf());

    // Leaves the illegal mark on before hiding, so that the last check proves HandHide sets the
    // marks back to legal and a later hold does not begin with the wrong one.
    m_effects->HandHold(spot, false);
    m_effects->HandHide();
    EXPECT_FALSE(m_effects->HoldHand()->ActiveSelf());
    EXPECT_FALSE(m_effects->IdleHand()->ActiveSelf());
    EXPECT_TRUE(m_effects->LegalMark()->ActiveSelf());
}

TEST_F(EffectManagerTest, TheHandsLiftEndsAfterASecondAndThenCallsBack) {
    m_effects->HandHoldStart(glm::vec3(0.0f));
    int done = 0;
    m_effects->HandHoldEnd([&done] { ++done; });
    // The clip frozen by HandHoldStart now runs, and the legal mark is hidden for as long as the
    // lift lasts.
    EXPECT_FLOAT_EQ(m_effects->HandAnimator()->Speed(), 1.0f);
    EXPECT_FALSE(m_effects->LegalMark()->ActiveSelf());
    // The two waits bracket the lift: not finished at 0.9 s, finished at 1.05 s. The counter also
    // shows that the callback comes once only.
    RunSeconds(0.9);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(m_effects->HoldHand()->ActiveSelf());
    RunSeconds(0.15);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(m_effects->HoldHand()->ActiveSelf());
    EXPECT_TRUE(m_effects->LegalMark()->ActiveSelf());
}

// ---------------------------------------------------------------------------------------------------------
// Banners.

class PocketBannerTest : public EffectManagerTest {
protected:
    // Dereferences the manager's banner component, so it can be used only while the manager lives.
    game::PocketEffect& Banners() { return *m_effects->pocketEffect.Get(); }
    /// The name of the banner on screen, or "" (sampled each frame for the seconds given).
    std::vector<std::string> Watch(double seconds) {
        std::vector<std::string> seen;
        // Time is the engine's frame time, so the watch covers the same number of frames however
        // fast the machine runs.
        const double end = GetEngine().Time().frameTime + seconds;
        while (GetEngine().Time().frameTime < end) {
            Frames(1);
            const EffectPlayer* showing = Banners().Showing();
            const std::string name = showing != nullptr ? showing->Name() : "";
            // A name is added only when it differs from the last, so a banner that stays up for
            // many frames gives one entry, and two equal banners in a row are told apart only by
            // the empty frame between them.
            if (seen.empty() || seen.back() != name)
                seen.push_back(name);
        }
        return seen;
    }
};

TEST_F(PocketBannerTest, ThreeMultiShotsShowOneAfterAnotherEachWithItsSound) {
    for (int i = 0; i < 3; ++i)
        m_effects->PlayMultiShot();
    // The level rises with each request, not with each banner shown: it is already 3 before a
    // single frame has run.
    EXPECT_EQ(Banners().specialLevel, 3);
    const float each = Banners().effectPlayerLst[0]->Duration();
    // Between two banners the slot stays empty for one frame.
    EXPECT_THAT(Watch(3.0 * each + 0.3),
                ElementsAre("pocket_multi", "", "pocket_multi", "", "pocket_multi", ""));
    EXPECT_EQ(Heard("amazing"), 3);
    m_effects->ResetSpecialLevel();
    EXPECT_EQ(Banners().specialLevel, 0);
}

TEST_F(PocketBannerTest, AComboOfTwoShowsNothingButHoldsTheSlotForItsDuration) {
    // The banner asks this function for the length of the combo, so a test can set any count
    // without potting balls.
    Banners().inRowCount = [] { return 2; };
    m_effects->RequestInRowBanner();
    // Lets the combo request take the slot before the multi-shot is queued behind it.
    Frames(1);
    m_effects->PlayMultiShot();
    const float each = Banners().effectPlayerLst[0]->Duration();
    // The slot shows nothing up to 0.1 s before the end of its time. The next watch of 0.3 s spans
    // that end, so it sees the last empty frames and then the waiting multi-shot.
    EXPECT_THAT(Watch(each - 0.1), ElementsAre(""));
    EXPECT_THAT(Watch(0.3), ElementsAre("", "pocket_multi"));
    EXPECT_EQ(Heard("amazing"), 1);
}

TEST_F(PocketBannerTest, AComboAboveTwoShowsItsDigitsUpToNinetyNine) {
    struct Case {
        int count;
        int first;
        int second;
        std::string text;
    };
    // One digit fills the first sprite and leaves the second at -1, two digits fill both, as 12
    // gives 1 and 2. Counts above 99 are shown as 99, so 150 gives 9 and 9.
    for (const Case& c :
         {Case{3, 3, -1, "3 IN A ROW!"}, Case{12, 1, 2, "12 IN A ROW!"}, Case{150, 9, 9, "99 IN A ROW!"}}) {
        Banners().inRowCount = [count = c.count] { return count; };
        // Cleared for each case, or the sound of an earlier combo would satisfy the check below.
        m_sounds.clear();
        m_effects->RequestInRowBanner();
        Frames(1);
        const EffectPlayer* showing = Banners().Showing();
        ASSERT_NE(showing, nullptr) << c.count;
        EXPECT_EQ(showing->Name(), "pocket_inrow");
        EXPECT_EQ(Banners().inRowSprite, c.first);
        EXPECT_EQ(Banners().inRowSprite_1, c.second);
        EXPECT_EQ(showing->GetGameObject().GetComponentInChildren<game::EffectLabel>()->text, c.text);
        EXPECT_FALSE(m_sounds.empty()) << "the combo sound for " << c.count;
        // Waits until the banner has gone, so the next case finds the slot free.
        RunSeconds(showing->Duration() + 0.1);
        EXPECT_EQ(Banners().Showing(), nullptr);
    }
}

// ---------------------------------------------------------------------------------------------------------
// The extra-shot heart, driven through the rules' heart.

TEST_F(EffectManagerTest, TheHeartStandsInItsPocketAndOnlyThatPocketCollectsIt) {
    game::BuffHeartEffect heart;
    game::PocketTrigger& pocket = Pocket(3, {0.6f, 0.0f, 0.0f});
    heart.ShowBuff(game::ExtraShotBuff, pocket);
    game::BuffHeartView& view = *m_effects->buffHeartEffect.Get();
    EXPECT_TRUE(view.Shown());
    // The heart keeps the pocket's x and z but sits 0.02 lower than the pocket's own height.
    EXPECT_NEAR(glm::distance(view.Position(), glm::vec3(0.6f, -0.02f, 0.0f)), 0.0f, kNear);
    EXPECT_TRUE(view.buffAnimtor->IsPlaying("Eff_Heart"));
    EXPECT_EQ(Heard("buff_show"), 1);

    // Another pocket's id changes nothing. The right one collects the heart and answers true once;
    // asking again gives false, so a second ball in the same pocket earns nothing more and the
    // sound is not repeated.
    EXPECT_FALSE(heart.IsBuffGet(4));
    EXPECT_EQ(view.step, game::BuffHeartView::Step::Standing);
    EXPECT_TRUE(heart.IsBuffGet(3));
    EXPECT_FALSE(heart.IsBuffGet(3));
    EXPECT_EQ(view.step, game::BuffHeartView::Step::Collected);
    EXPECT_TRUE(view.buffAnimtor->IsPlaying("Eff_Heart_Get"));
    EXPECT_EQ(Heard("buff_get"), 1);
}

TEST_F(EffectManagerTest, ACollectedHeartAnswersNinetyNineAfterItsFlight) {
    game::BuffHeartEffect heart;
    heart.ShowBuff(game::ExtraShotBuff, Pocket(1, {-0.6f, 0.0f, 1.2f}));
    // The heart must be collected before BuffFly, since a heart still standing answers -1 and does
    // not fly.
    ASSERT_TRUE(heart.IsBuffGet(1));
    std::vector<int> answers;
    heart.BuffFly([&answers](std::int32_t id) { answers.push_back(id); });
    EXPECT_EQ(Heard("buff_fly"), 1);
    // The flight ends between 1.2 s and 1.3 s, so the callback must be silent at the first check
    // and have answered by the second.
    RunSeconds(1.2);
    EXPECT_TRUE(answers.empty());
    RunSeconds(0.1);
    EXPECT_THAT(answers, ElementsAre(99));
    EXPECT_EQ(Heard("buff_fly_end"), 1);
    // Only x and z of the goal are used; the heart lands at kEffectHeight, whatever height the
    // goal has.
    const glm::vec3 aim = m_effects->buffHeartEffect->goalIconPosition;
    const glm::vec3 landed = m_effects->buffHeartEffect->Position();
    EXPECT_NEAR(landed.x, aim.x, kNear);
    EXPECT_NEAR(landed.z, aim.z, kNear);
    EXPECT_NEAR(landed.y, EffectManager::kEffectHeight, kNear);
}

TEST_F(EffectManagerTest, ACollectedHeartLandsUnderTheHudsShotsHeartWhereverTheBarStands) {
    // The HUD on a 540 x 1170 screen, and the camera the table is seen through.
    engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
    auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    canvas->SetScreenSize(540, 1170);
    engine::GameObject* holder = engine::GameObject::Create("UIManager");
    // The holder stays inactive until the HUD is registered, so the UIManager already knows its
    // InGame screen when it becomes active.
    holder->SetActive(false);
    game::InGame* hud = game::InGame::Build(*canvasObject);
    holder->AddComponent<game::UIManager>()->Register(game::UIType::InGame, hud);
    holder->SetActive(true);
    engine::render::Camera camera;
    camera.SetViewport(540, 1170);
    camera.SetHalfHeight(1.6f);
    camera.SetCenter({0.0f, 0.0f, -0.05f});
    m_effects->camera = &camera;
    game::BuffHeartView& view = *m_effects->buffHeartEffect.Get();

    // Two heights for the bar, so a landing point that was fixed or worked out only once would
    // miss the icon in at least one round.
    for (const float barY : {885.0f, 640.0f}) {
        hud->topRectRrans->SetAnchoredPosition({0.0f, barY});
        game::BuffHeartEffect heart;
        heart.ShowBuff(game::ExtraShotBuff, Pocket(1, {-0.6f, 0.0f, -1.2f}));
        ASSERT_TRUE(heart.IsBuffGet(1));
        int answers = 0;
        heart.BuffFly([&answers](std::int32_t) { ++answers; });
        RunSeconds(1.3);
        ASSERT_EQ(answers, 1);
        const engine::ui::RectNode& icon = *hud->cueRestHeart.Get();
        // Both points are brought into canvas units: the icon's through its own rectangle, the
        // heart's from the table through the camera. A gap of up to one unit is accepted.
        const glm::vec2 iconAt = icon.LocalToCanvas(icon.LocalRect().Center());
        const glm::vec2 landed = engine::ui::WorldToCanvas(*canvas, camera, view.Position());
        EXPECT_NEAR(landed.x, iconAt.x, 1.0f) << "bar at " << barY;
        EXPECT_NEAR(landed.y, iconAt.y, 1.0f) << "bar at " << barY;
        // Takes the landed heart away, so the second round starts with none on the table.
        heart.Init();
    }
}

TEST_F(EffectManagerTest, AHeartNotCollectedAnswersMinusOneAtOnce) {
    game::BuffHeartEffect heart;
    heart.ShowBuff(game::ExtraShotBuff, Pocket(1, {-0.6f, 0.0f, 1.2f}));
    std::vector<int> answers;
    heart.BuffFly([&answers](std::int32_t id) { answers.push_back(id); });
    // No time has run since the call, so the answer must come from inside BuffFly itself.
    EXPECT_THAT(answers, ElementsAre(-1));
}

TEST_F(EffectManagerTest, AHeartTakenAwayOrDestroyedMidFlightNeverLands) {
    // The destroying round has to come last, because the manager and its heart view are gone after
    // it.
    for (bool destroy : {false, true}) {
        game::BuffHeartEffect heart;
        heart.ShowBuff(game::ExtraShotBuff, Pocket(2, {0.6f, 0.0f, 1.2f}));
        ASSERT_TRUE(heart.IsBuffGet(2));
        int answers = 0;
        heart.BuffFly([&answers](std::int32_t) { ++answers; });
        // Well inside a flight of more than 1.2 s. The 1.5 s that follow run past its normal end,
        // so a landing that had not been cancelled would raise the count.
        RunSeconds(0.5);
        if (destroy)
            engine::Destroy(&m_effects->GetGameObject());
        else
            heart.Init();
        RunSeconds(1.5);
        EXPECT_EQ(answers, 0) << (destroy ? "destroyed" : "taken away");
        // The view is read only in the round that leaves the manager alive.
        if (!destroy) {
            EXPECT_FALSE(m_effects->buffHeartEffect->Shown());
        }
    }
}

TEST_F(EffectManagerTest, TheUnusedBuffIconStaysHidden) {
    game::BuffEffect* icon = m_effects->buffEffect.Get();
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->GetGameObject().ActiveSelf());
    EXPECT_EQ(icon->buffId, -1);
}

} // namespace
