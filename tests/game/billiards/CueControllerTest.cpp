/*
 * Drives the cue with simulated touches and direct calls over a simulated table, and checks what
 * it shows, plays and hands to the shot. The fixture holds the table, a camera, an event queue and
 * recorders that install themselves as the table effects and the cue sounds. Most tests first
 * place the balls and start aiming, then queue pointer events, which take effect when frames are
 * run, and finally read the cue's fields, the recorders or the physics bodies. Expected values are
 * worked out from plain geometry, and one test plays whole shots to compare the drawn guide with
 * the simulation.
 */
#include "game/billiards/CueController.h"

#include "engine/core/InstallSlot.h"
#include "engine/core/Templates.h"
#include "engine/core/Resources.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Screen.h"
#include "game/billiards/BillardSound.h"
#include "game/billiards/CircleLineRenderer.h"
#include "game/billiards/CueSkinDataSet.h"
#include "game/billiards/SkinBuffer.h"
#include "game/billiards/PositionCheck.h"
#include "game/billiards/ShowLine.h"
#include "game/billiards/TableEffects.h"
#include "game/foundation/model/ApplicationModel.h"
#include "tests/game/billiards/BillardTable.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TableSketch.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

// The controls of the in-game screen, as the cue recognises them by name.
class PowerSlider : public engine::Component {};
class DragRotate : public engine::Component {};

namespace game {
namespace {

using billardtest::BillardTable;

/// Records what the cue shows on the table.
class RecordingEffects : public TableEffects {
public:
    // The recorder is the installed instance from construction to destruction. Copying is deleted
    // because a copy's destructor would uninstall the original.
    RecordingEffects() { Install(this); }
    ~RecordingEffects() override { Install(nullptr); }
    RecordingEffects(const RecordingEffects&) = delete;
    RecordingEffects& operator=(const RecordingEffects&) = delete;

    void PlayClickBillard(const glm::vec3& position, int number) override {
        clicks.push_back({position, number});
    }
    void HandIdle(const glm::vec3& position) override {
        journal.push_back("idle");
        idleAt = position;
    }
    void HandHide() override { journal.push_back("hide"); }
    void HandHoldStart(const glm::vec3&) override { journal.push_back("start"); }
    // Each call adds an entry, so the last journal entry tells whether the latest held position
    // was legal.
    void HandHold(const glm::vec3& position, bool legal) override {
        journal.push_back(legal ? "legal" : "illegal");
        heldAt = position;
    }
    // The lift ends at once here: the callback runs inside the call, after "end" is written, so
    // whatever it triggers comes later in the journal. A released ball can therefore be checked
    // one frame after the touch goes up.
    void HandHoldEnd(std::function<void()> done) override {
        journal.push_back("end");
        if (done)
            done();
    }

    struct Click {
        glm::vec3 position;
        int number;
    };
    std::vector<Click> clicks;
    std::vector<std::string> journal;
    glm::vec3 idleAt{0.0f};
    glm::vec3 heldAt{0.0f};
};

/// Records the cue's sounds.
class CueSounds : public BillardSound {
public:
    CueSounds() { Install(this); }
    ~CueSounds() override { Install(nullptr); }
    CueSounds(const CueSounds&) = delete;
    CueSounds& operator=(const CueSounds&) = delete;

    void PlayCueStrike(float power) override { strikes.push_back(power); }
    void PlayClickBillard() override { ++clicks; }
    void PlaySFXBallToTable() override { ++landings; }

    std::vector<float> strikes;
    int clicks = 0;
    int landings = 0;
};

/// A screen of a given size.
class SizedScreen : public engine::ui::Screen {
public:
    // The given size is in force from construction to the end of the object's scope, so a test can
    // limit an odd screen to one block.
    explicit SizedScreen(glm::ivec2 size) : m_size(size) { Install(this); }
    ~SizedScreen() override { Install(nullptr); }
    SizedScreen(const SizedScreen&) = delete;
    SizedScreen& operator=(const SizedScreen&) = delete;
    [[nodiscard]] glm::ivec2 Size() const override { return m_size; }

private:
    glm::ivec2 m_size;
};

// Brings an angle into the range above -180 up to and including 180. fmod leaves a value between
// -360 and 360 and one shift finishes the job: 340 becomes -20, -190 becomes 170, and -180 becomes
// 180. Yaw differences go through it so that a turn across the back does not read as almost a full
// circle.
float Wrap(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d <= -180.0f)
        d += 360.0f;
    if (d > 180.0f)
        d -= 360.0f;
    return d;
}

// The yaw in degrees of a direction in the table plane: 0 along +z, 90 along +x, -90 along -x. The
// height is ignored, so points at different heights may be subtracted and passed in directly.
float YawOf(glm::vec3 v) {
    return glm::degrees(std::atan2(v.x, v.z));
}

/// A cue over a shipped table, with a pointer, a 500 pixels per unit camera and recorders.
class CueTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The table's constructor cannot return an error; it leaves a false flag or a null table
        // instead. Checking both here stops a test before it uses a table that was never built.
        ASSERT_TRUE(t.templatesReady);
        ASSERT_NE(t.flow.table, nullptr);
        // 1170 pixels over twice 1.17 units gives 500 pixels per unit, so a touch moved by 0.05
        // units moves 25 pixels.
        camera.SetViewport(540, 1170);
        camera.SetHalfHeight(1.17f);
        events.Attach(*t.engine);
        cue = CueController::CreateDefault(&t.world);
        cue->SetEventSystem(&events);
        cue->SetCamera(&camera);
    }
    void TearDown() override {
        // Detached while the engine still runs, because the table that owns the engine is
        // destroyed only after this function.
        events.Detach();
        if (m_skins) {
            // Templates and the current skin id outlive the fixture, so they are reset for the
            // next test. Clearing drops the ball templates too; the next table registers them
            // again in its constructor.
            engine::Templates::Clear();
            ApplicationModel::CurrentCueSkinId = 0;
        }
    }

    /// A catalogue of the default cue (1000, with a view that fades) and cue 1001 (power 100, aim 50,
    /// whose view is missing), and a skin buffer showing them.
    void UseSkins() {
        // Set before anything is registered, so that the clean-up in TearDown also runs when a
        // later step here fails.
        m_skins = true;
        // Only the default cue's view is registered. The view named by cue 1001 has no template,
        // which is what makes it the missing one.
        engine::Templates::Register("Cue/view_1000", [](engine::GameObject* parent) {
            engine::GameObject* root = engine::GameObject::Create("view_1000", parent);
            auto* skin = root->AddComponent<CueSkin>();
            skin->skinTrans = engine::GameObject::Create("Skin", root)->AddComponent<CueSprite>();
            return root;
        });
        auto record = [](int id, int power, int aim, const char* view) {
            return nlohmann::ordered_json{
                {"id", id},   {"name", "Cue"}, {"grade", 1},           {"power", power},
                {"aim", aim}, {"spin", 0},     {"spriteFileName", ""}, {"viewFileName", view}};
        };
        ASSERT_TRUE(catalogue.LoadJson({{"defaultData", record(1000, 0, 0, "view_1000")},
                                        {"coinDatas", {record(1001, 100, 50, "view_lost")}}}));
        auto* buffer = engine::GameObject::Create("SkinBuffer")->AddComponent<SkinBuffer>();
        // The buffer and the cue must read the same catalogue, or the view shown and the stats
        // used could come from different data.
        buffer->cueSkinDataSet = &catalogue;
        cue->cueSkinDataSet = &catalogue;
    }

    /// The cue ball at a spot and goal balls, then aiming along a direction once the cue has slid in.
    Billard* Aim(glm::vec3 cueAt, std::vector<glm::vec3> goals = {}, glm::vec3 direction = {0, 0, 1}) {
        // Takes the former balls off first, so a test can call this again for each of its cases
        // and start from a known layout.
        c.Recycle();
        Billard* white = c.SetCueBillard({0, std::vector<float>{cueAt.x, cueAt.y, cueAt.z}, std::nullopt});
        // Goal balls are numbered from 1 in the order given, so goals[0] is ball 1 and sits first
        // in the controller's goal list.
        int number = 1;
        for (glm::vec3 g : goals)
            c.SetGoalBillard(number++, g);
        cue->StartCheck(direction);
        // Twelve frames of 1/60 s are 0.2 s, after which the tests expect the cue to accept
        // rotation.
        t.Frames(12);
        return white;
    }
    void Push(engine::ui::PointerAction action, glm::vec3 world) {
        // The point goes through the same camera the cue uses, so tests can think in table units.
        // The event only waits in the queue; nothing reacts until the next frame runs.
        events.Queue().Push({action, camera.WorldToScreen(world)});
    }
    /// A touch held for frames frames at a point, released after moving by a vector.
    void Touch(glm::vec3 at, int frames, glm::vec3 move = {}) {
        // The press is handled in the first frame and the release exactly the given number of
        // frames later: 29 frames make 0.483 s and 31 make 0.517 s, either side of the half-second
        // limit for a tap.
        Push(engine::ui::PointerAction::Down, at);
        t.Frames(1);
        for (int i = 1; i < frames; ++i)
            t.Frames(1);
        // The move and the release are queued together and handled in one frame, so the whole
        // movement arrives at the last moment and adds no holding time.
        Push(engine::ui::PointerAction::Move, at + move);
        Push(engine::ui::PointerAction::Up, at + move);
        t.Frames(1);
    }

    // Declared first because members are built in this order and destroyed in reverse: the table
    // makes the engine, the controller and the physics settings that the members below depend on,
    // and it outlives them.
    BillardTable t;
    BillardController& c = *t.controller;
    engine::render::Camera camera;
    engine::ui::EventSystem events;
    RecordingEffects effects;
    CueSounds sounds;
    CueController* cue = nullptr;
    CueSkinDataSet catalogue;
    bool m_skins = false;
    // Read after the table is built, since the table's constructor installs the settings that the
    // radius comes from.
    const float R = GamePhysics::R();
};

TEST_F(CueTest, ShortStillTouchesInTheTapAreaAreTapsAndEverythingElseIsADrag) {
    struct Case {
        const char* story;
        int frames;
        glm::vec3 at;
        glm::vec3 move;
        bool tap;
    };
    // Each limit is tested from both sides with the rest of the touch unchanged, so a failing case
    // points at one rule: time, distance or area.
    const Case cases[] = {
        {"quick and still", 6, {0.2f, 0, 0.2f}, {}, true},
        {"held just under half a second", 29, {0.2f, 0, 0.2f}, {}, true},
        {"held just over half a second", 31, {0.2f, 0, 0.2f}, {}, false},
        {"moved a little under 0.05", 6, {0.2f, 0, 0.2f}, {0.049f, 0, 0}, true},
        {"moved a little over 0.05", 6, {0.2f, 0, 0.2f}, {0.051f, 0, 0}, false},
        {"outside the tap area", 6, {0.2f, 0, 0.95f}, {}, false},
    };
    for (const Case& k : cases) {
        Aim({0, 0, -0.5f});
        ASSERT_TRUE(cue->canRotate) << k.story;
        const float before = cue->Yaw();
        Touch(k.at, k.frames, k.move);
        EXPECT_EQ(cue->isTapChange, k.tap) << k.story;
        EXPECT_FALSE(cue->isRotateDrag) << k.story;
        // Ten frames are about 0.167 s, longer than the 0.12 s that the longest tap turn, a half
        // circle, takes.
        t.Frames(10);
        const glm::vec3 end = k.at + k.move;
        // A tap aims at the point of release, not of the press. A drag instead turns the cue by
        // the change of direction seen from the cue ball: from (0.2, 0.2) to (0.251, 0.2) the
        // direction goes from about 15.9 to 19.7 degrees, a turn of about 3.8.
        const float toward = YawOf(end - glm::vec3(0, 0, -0.5f));
        if (k.tap)
            EXPECT_NEAR(Wrap(cue->Yaw() - toward), 0.0f, 1e-3f) << k.story;
        else if (k.move == glm::vec3(0.0f))
            EXPECT_NEAR(cue->Yaw(), before, 1e-4f) << k.story; // a still drag turns nothing
        else
            EXPECT_NEAR(Wrap(cue->Yaw() - before), toward - YawOf(k.at - glm::vec3(0, 0, -0.5f)), 1e-3f)
                << k.story;
    }
}

TEST_F(CueTest, TouchesOnTheControlsDoNotAim) {
    engine::GameObject* root = engine::GameObject::Create("Canvas");
    auto* canvas = root->AddComponent<engine::ui::Canvas>();
    canvas->SetScreenSize(540, 1170);
    const glm::vec3 at{0.2f, 0, 0.2f};
    // The touched table point in canvas units. Every control is placed there, so which of them are
    // active alone decides what the touch meets.
    const glm::vec2 canvasPoint = canvas->ScreenToCanvas(camera.WorldToScreen(at));
    auto control = [&](const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name, root);
        auto* node = go->AddComponent<engine::ui::RectNode>();
        node->SetSizeDelta({200, 200});
        node->SetAnchoredPosition(canvasPoint);
        go->AddComponent<engine::ui::Image>();
        return go;
    };
    engine::GameObject* button = control("Undo");
    button->AddComponent<engine::ui::Button>();
    // A label over the button is hit first; the button under it still makes it a control.
    engine::GameObject* label = control("Label");
    engine::GameObject* slider = control("Power");
    slider->AddComponent<PowerSlider>();
    engine::GameObject* strip = control("Rotate");
    strip->AddComponent<DragRotate>();
    struct Case {
        const char* story;
        std::vector<engine::GameObject*> shown;
        bool aims;
    };
    const Case cases[] = {
        {"a button", {button}, false},         {"a label over a button", {button, label}, false},
        {"the power slider", {slider}, false}, {"the fine-rotation strip", {strip}, false},
        {"a plain picture", {label}, true},
    };
    for (const Case& k : cases) {
        // Sets all four controls for each case, so nothing shown by an earlier case stays in the
        // way.
        for (engine::GameObject* go : {button, label, slider, strip})
            go->SetActive(std::find(k.shown.begin(), k.shown.end(), go) != k.shown.end());
        Aim({0, 0, -0.5f});
        Push(engine::ui::PointerAction::Down, at);
        t.Frames(1);
        // A press that aims starts as a drag and becomes a tap only on release, so the two flags
        // are checked one frame apart. A press on a control must set neither.
        EXPECT_EQ(cue->isRotateDrag, k.aims) << k.story;
        Push(engine::ui::PointerAction::Up, at);
        t.Frames(1);
        EXPECT_EQ(cue->isTapChange, k.aims) << k.story;
    }
}

TEST_F(CueTest, TapTurnsTakeTheirTimeAndTheShortWayRound) {
    struct Case {
        float fromYaw;
        float turn;
        float duration;
    };
    // A tap turns at 1500 degrees per second, so the duration follows from the angle: 30 / 1500 =
    // 0.02 s and 180 / 1500 = 0.12 s.
    const Case cases[] = {
        {0.0f, 30.0f, 0.02f},
        {0.0f, 90.0f, 0.06f},
        {0.0f, -90.0f, 0.06f},
        {0.0f, 180.0f, 0.12f},
        {170.0f, 20.0f, 20.0f / 1500.0f}, // across the back: +20, not -340
        {-170.0f, -20.0f, 20.0f / 1500.0f},
    };
    Aim({0, 0, 0});
    for (const Case& k : cases) {
        cue->GetTransform().SetEulerAngles({0, k.fromYaw, 0});
        const float target = glm::radians(k.fromYaw + k.turn);
        // The cue ball stands at the origin, so a point 0.3 away in the target direction has
        // exactly the target yaw as seen from it.
        cue->tapMark(glm::vec3(std::sin(target), 0, std::cos(target)) * 0.3f);
        EXPECT_NEAR(cue->tapDuration, k.duration, 1e-5f) << k.fromYaw << " " << k.turn;
        float lastOffset = 0.0f;
        int steps = 0;
        // The longest turn needs about 24 steps of 0.005 s; the cap only keeps a turn that never
        // ends from hanging the test.
        while (cue->isTapChange && steps < 100) {
            cue->tapChange(0.005f);
            ++steps;
            // Every intermediate yaw lies between the start and the target along the short way.
            const float offset = Wrap(cue->Yaw() - k.fromYaw);
            // Multiplying by the sign of the turn makes progress positive both ways, so one
            // comparison checks that the cue never swings back.
            EXPECT_GE(offset * (k.turn < 0 ? -1.0f : 1.0f), lastOffset * (k.turn < 0 ? -1.0f : 1.0f) - 1e-3f);
            lastOffset = offset;
        }
        // The turn ends in the first step at which its time is spent.
        EXPECT_GE(cue->tapSpend, k.duration - 1e-6f);
        // It may overshoot by less than one step: the 20 degree turn lasts 0.0133 s and so ends on
        // the third step, at 0.015 s.
        EXPECT_LT(cue->tapSpend, k.duration + 0.005f + 1e-6f);
        EXPECT_NEAR(Wrap(cue->Yaw() - (k.fromYaw + k.turn)), 0.0f, 1e-3f);
    }
}

TEST_F(CueTest, TapNearABallAimsAtItsCentreWithTheTapEffect) {
    Aim({0, 0, -0.5f}, {{0.2f, 0, 0.1f}});
    // The tap lands one and a half radii beside the centre, outside the ball itself. Aiming at the
    // tapped point would give about 22 degrees, while the ball's centre lies at about 18.4, so the
    // check below tells them apart.
    Touch({0.2f + 1.5f * R, 0, 0.1f}, 3);
    t.Frames(10);
    EXPECT_NEAR(Wrap(cue->Yaw() - YawOf({0.2f, 0, 0.6f})), 0.0f, 1e-3f);
    ASSERT_EQ(effects.clicks.size(), 1u);
    EXPECT_EQ(effects.clicks[0].number, 1);
    EXPECT_EQ(sounds.clicks, 1);
}

TEST_F(CueTest, GuideOfACutShotSplitsTheCueLineAtTheContact) {
    const glm::vec3 from{0, 0, -0.5f};
    const glm::vec3 ball{0.03f, 0, 0.1f};
    Aim(from, {ball});
    ASSERT_TRUE(cue->needFixFirstHit);
    // The contact: along +z, two radii from the ball's centre.
    const glm::vec3 g{0, 0, ball.z - std::sqrt(4 * R * R - ball.x * ball.x)};
    EXPECT_NEAR(glm::distance(cue->fixedFirstHitPos, g), 0.0f, 1e-5f);
    const auto [s0, s1] = cue->startLine->Ends();
    EXPECT_NEAR(s0.x, from.x, 1e-5f);
    EXPECT_NEAR(s0.z, from.z, 1e-5f);
    EXPECT_NEAR(s1.z, g.z, 1e-5f);
    EXPECT_NEAR(s0.y, -1.1f * R, 1e-6f);
    const glm::vec3 ring = cue->circleLine->GetTransform().Position();
    EXPECT_NEAR(glm::distance(ring, g + glm::vec3(0, -R, 0)), 0.0f, 1e-5f);
    // Object line along the line of centres, deflection across it; together the cue's 0.2.
    const glm::vec3 n = glm::normalize(ball - g);
    // The aim direction, 0.2 long, is split into two perpendicular parts. With R about 0.0285, n.z
    // is about 0.85, so the object line is about 0.17 long and the deflection about 0.105, and
    // their vector sum is 0.2 along +z again. A fuller hit lengthens the first and shortens the
    // second.
    const auto [h0, h1] = cue->hitLine->Ends();
    const auto [e0, e1] = cue->endLine->Ends();
    const glm::vec3 p = h1 - h0;
    const glm::vec3 q = e1 - e0;
    EXPECT_NEAR(glm::length(p), 0.2f * n.z, 1e-5f);
    EXPECT_NEAR(glm::dot(glm::normalize(p), n), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(p, q), 0.0f, 1e-6f);
    EXPECT_NEAR(glm::distance(p + q, glm::vec3(0, 0, 0.2f)), 0.0f, 1e-5f);
    EXPECT_NEAR(h0.x, ball.x, 1e-5f);
    // Aimed at a ball: the drag turns by the ball's angular size.
    EXPECT_NEAR(cue->angleRate, 2 / std::numbers::pi_v<float> * std::asin(2 * R / glm::distance(from, ball)),
                1e-5f);
    // This direction runs to the ball's centre, not to the contact point, so it differs from the
    // aim on a cut shot.
    EXPECT_NEAR(glm::distance(cue->targetNormal, glm::normalize(ball - from)), 0.0f, 1e-5f);
    EXPECT_TRUE(cue->hitLine->GetGameObject().ActiveSelf());
    EXPECT_EQ(cue->hitLineNumber, 1);
    EXPECT_EQ(cue->hitLine->material.GetColor(ShowLine::kMainColor),
              TableEffects::Instance().GetColorByBillardNumber(1));
    EXPECT_FLOAT_EQ(cue->hitLine->material.GetFloat(ShowLine::kMixedRate), 0.4f);
}

TEST_F(CueTest, GuideToACushionStopsOneRadiusShortAndAsksForNoFix) {
    const glm::vec3 from{0, 0, -0.3f};
    Aim(from, {}, {1, 0, 0});
    EXPECT_FALSE(cue->needFixFirstHit);
    EXPECT_FALSE(cue->endLine->GetGameObject().ActiveSelf());
    EXPECT_FALSE(cue->hitLine->GetGameObject().ActiveSelf());
    EXPECT_TRUE(cue->circleLine->ActiveSelf());
    // With no ball aimed at, a drag turns the cue at the full rate. For the cut shot in the test
    // above, the rate is only about 0.06, which makes fine aiming possible.
    EXPECT_EQ(cue->angleRate, 1.0f);
    // The ring is drawn one radius below the ball's centre, so the radius is added back to get the
    // centre. A ray from there towards the cushion must then measure one radius, meaning the ball
    // just touches it.
    const glm::vec3 g = cue->circleLine->GetTransform().Position() + glm::vec3(0, R, 0);
    engine::CastQuery query;
    query.origin = g;
    query.direction = {1, 0, 0};
    query.maxDistance = 1.0f;
    query.layerMask = engine::LayerBit(BillardWorld::kCushionLayer);
    const auto wall = t.world.Physics().RayCast(query);
    ASSERT_TRUE(wall.has_value());
    EXPECT_NEAR(wall->distance, R, 1e-4f);
    EXPECT_NEAR(g.z, from.z, 1e-6f);
}

TEST_F(CueTest, AimPropLinesAreTwentyFiveTimesLongerInThePropColour) {
    const glm::vec3 ball{0.03f, 0, 0.1f};
    // Redraws the guide and returns the object line's length in x and the deflection line's in y.
    // The clip stays off afterwards, until a world is set on a line again.
    auto lengths = [&] {
        // Without the cushion clip, to compare the lines as the guide lays them.
        cue->endLine->SetWorld(nullptr);
        cue->hitLine->SetWorld(nullptr);
        cue->rayCastNext();
        const auto [h0, h1] = cue->hitLine->Ends();
        const auto [e0, e1] = cue->endLine->Ends();
        return glm::vec2(glm::distance(h0, h1), glm::distance(e0, e1));
    };
    Aim({0, 0, -0.5f}, {ball});
    const glm::vec2 plain = lengths();
    EXPECT_EQ(cue->startLine->material.GetColor(ShowLine::kMainColor), cue->defaultLineColor);
    t.flow.props = {CueController::kAimPropId};
    // The prop list alone changes nothing on the table; this call makes the cue take the prop in,
    // and the redraw in the next measurement uses it.
    cue->SetLongLine();
    const glm::vec2 prop = lengths();
    EXPECT_NEAR(prop.x / plain.x, 25.0f, 1e-3f);
    EXPECT_NEAR(prop.y / plain.y, 25.0f, 1e-3f);
    const engine::render::Color green{0.1f, 0.7f, 0.0f, 1.0f};
    EXPECT_EQ(cue->startLine->material.GetColor(ShowLine::kMainColor), green.WithAlpha(0.6f));
    EXPECT_EQ(cue->endLine->material.GetColor(ShowLine::kMainColor), green);
    EXPECT_EQ(cue->hitLine->material.GetColor(ShowLine::kMainColor), green);
    EXPECT_EQ(cue->hitLine->material.GetFloat(ShowLine::kMixedRate), 0.0f);
    for (const GuideSprite* sprite : cue->circleLine->GetComponentsInChildren<GuideSprite>())
        EXPECT_EQ(sprite->color, green);

    // With the clip, the long object-ball line stops 2 R past the first cushion it meets.
    cue->hitLine->SetWorld(&t.world);
    cue->rayCastNext();
    const auto [h0, h1] = cue->hitLine->Ends();
    engine::CastQuery query;
    // The ray starts under the ball's centre at the height of the guide lines, 1.1 R below the
    // centre, so it measures the same path as the drawn line.
    query.origin = {ball.x, -1.1f * R, ball.z};
    query.direction = glm::normalize(h1 - h0);
    query.maxDistance = 5.0f;
    query.layerMask = engine::LayerBit(BillardWorld::kCushionLayer);
    const auto wall = t.world.Physics().RayCast(query);
    ASSERT_TRUE(wall.has_value());
    EXPECT_NEAR(glm::distance(h0, h1), wall->distance + 2 * R, 1e-4f);
}

TEST_F(CueTest, FineRotationObeysTheAimingGateAndIgnoresAZeroWidthScreen) {
    Aim({0, 0, -0.5f});
    const float start = cue->Yaw();
    cue->LittleRotate(54.0f); // a tenth of the 540 pixel screen, no ball aimed: rate 0.25
    // The factors are the rate 0.25, 20 degrees, a tenth of the screen and 1.5, which together
    // give 0.75 degrees.
    EXPECT_NEAR(Wrap(cue->Yaw() - start), 0.25f * 20.0f * 0.1f * 1.5f, 1e-4f);
    const float turned = cue->Yaw();
    t.flow.playerTime = false;
    cue->LittleRotate(54.0f);
    EXPECT_EQ(cue->Yaw(), turned);
    t.flow.playerTime = true;
    {
        // Dividing by this width would give an infinite or undefined angle and spoil the cue's
        // rotation for good. The call must leave the yaw exactly as it was and log one warning.
        SizedScreen none({0, 0});
        testsupport::LogCapture log;
        cue->LittleRotate(54.0f);
        EXPECT_EQ(cue->Yaw(), turned);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    }
}

TEST_F(CueTest, StrikePositionAndCueSpeedFollowTheSkinStats) {
    const glm::vec3 bias = cue->cueBias;
    // A full sideways point sits 0.6 R off the centre, and the tip stands back by the square root
    // of 1 - 0.9 * 0.36, about 0.82 R. Full power draws the cue another 10 R back along z only.
    const glm::vec3 rest = cue->getCueStrikePos({1, 0}, 0.0f);
    EXPECT_NEAR(rest.x, 0.6f * R + bias.x, 1e-7f);
    EXPECT_NEAR(rest.y, bias.y, 1e-7f);
    EXPECT_NEAR(rest.z, -std::sqrt(1 - 0.9f * 0.36f) * R + bias.z, 1e-7f);
    EXPECT_NEAR(cue->getCueStrikePos({1, 0}, 1.0f).z, rest.z - 10 * R, 1e-6f);
    EXPECT_NEAR(cue->CueSpeed(1.0f, 0), 2.2f, 1e-6f);
    EXPECT_NEAR(cue->CueSpeed(1.0f, 100), 2.308f, 1e-6f);
    // Speed grows with the power to the 1.5: 0.031 gives 0.2 + 0.0109, about 0.211, hardly above
    // the minimum. At zero power the skin's power stat adds nothing, so even a stat of 100 yields
    // the minimum.
    EXPECT_NEAR(cue->CueSpeed(0.031f, 0), 0.2f + std::pow(0.031f, 1.5f) * 2.0f, 1e-7f);
    EXPECT_NEAR(cue->CueSpeed(0.0f, 100), cue->cueMinVel, 1e-7f);
}

TEST_F(CueTest, PowerPullsTheViewBackAndHidesTheHandWhileAimingOnly) {
    // Set before aiming, because the cue reads the props as the aim starts.
    t.flow.props = {CueController::kHoldPropId};
    Aim({0, 0, -0.5f});
    engine::Transform& view = cue->cueSkinParent->GetTransform();
    cue->OnCuePointChange({1, 0, 0});
    EXPECT_EQ(cue->point, glm::vec2(1, 0));
    EXPECT_EQ(view.LocalPosition(), cue->getCueStrikePos({1, 0}, 0.0f));
    // Drops what aiming wrote, so the journal below holds only what the two power changes caused:
    // the hand hides while the cue is drawn and returns at zero.
    effects.journal.clear();
    cue->OnPowerChange(0.5f);
    EXPECT_EQ(view.LocalPosition(), cue->getCueStrikePos({1, 0}, 0.5f));
    cue->OnPowerChange(0.0f);
    EXPECT_EQ(effects.journal, (std::vector<std::string>{"hide", "idle"}));
    // Once the shot is under way, the slider springing back moves nothing.
    cue->CueShrike(0.5f, {});
    const glm::vec3 striking = view.LocalPosition();
    cue->OnPowerChange(0.3f);
    EXPECT_EQ(view.LocalPosition(), striking);
    EXPECT_EQ(effects.journal.size(), 2u);
}

TEST_F(CueTest, PropsAreReadAgainWhenTheFlowSaysSo) {
    Aim({0, 0, -0.5f});
    EXPECT_FALSE(cue->canHoldWhite);
    t.flow.props = {CueController::kHoldPropId, CueController::kAimPropId};
    effects.journal.clear();
    cue->SetHoldWhite();
    EXPECT_TRUE(cue->canHoldWhite);
    EXPECT_EQ(effects.journal, (std::vector<std::string>{"idle"}));
    // SetHoldWhite takes in the hold prop alone. The aim prop is active as well by now, but is
    // picked up only by RestBuffStatus below, which also hides the hand.
    EXPECT_FALSE(cue->isLoneLine);
    cue->RestBuffStatus();
    EXPECT_TRUE(cue->isLoneLine);
    EXPECT_EQ(cue->prop101LineRate, 5.0f);
    EXPECT_EQ(effects.journal.back(), "hide");
    t.flow.playerTime = false;
    effects.journal.clear();
    cue->SetHoldWhite();
    EXPECT_TRUE(effects.journal.empty()) << "no hand while a popup covers the table";
}

TEST_F(CueTest, HeldCueBallLandsAtBallHeightOnLegalSpotsOnly) {
    t.flow.props = {CueController::kHoldPropId};
    const glm::vec3 other{0.2f, 0, 0.3f};
    Billard* white = Aim({0, 0, -0.5f}, {other});
    ASSERT_TRUE(cue->canHoldWhite);
    EXPECT_EQ(effects.journal.back(), "idle");
    const engine::PhysicsWorld& physics = t.world.Physics();

    // Picked up, carried onto a free spot and let go there.
    const glm::vec3 spot{-0.2f, 0, 0.1f};
    Push(engine::ui::PointerAction::Down, {0.01f, 0, -0.5f});
    t.Frames(1);
    ASSERT_TRUE(cue->isWhiteDrag);
    // While held, the ball follows the finger and must not be moved by the simulation, so its body
    // is kinematic until it lands.
    EXPECT_EQ(physics.Type(white->physics()->Body()), engine::BodyType::Kinematic);
    EXPECT_FALSE(cue->startLine->GetGameObject().ActiveSelf());
    for (int i = 0; i < 10; ++i) {
        Push(engine::ui::PointerAction::Move, spot);
        t.Frames(1);
    }
    EXPECT_EQ(effects.journal.back(), "legal");
    EXPECT_NEAR(white->GetTransform().Position().y, cue->handBias.y, 1e-6f); // lifted in the hand
    Push(engine::ui::PointerAction::Up, spot);
    t.Frames(1);
    const glm::vec3 landed = white->GetTransform().Position();
    EXPECT_NEAR(landed.x, spot.x + cue->handBias.x, 1e-5f);
    EXPECT_NEAR(landed.z, spot.z, 1e-5f);
    EXPECT_EQ(landed.y, 0.0f);
    EXPECT_EQ(physics.Type(white->physics()->Body()), engine::BodyType::Dynamic);
    // The scene object and the physics body hold separate positions. Both must be back at height
    // zero, or the ball would look right while sweeps passed it by.
    EXPECT_EQ(physics.Position(white->physics()->Body()).y, 0.0f);
    EXPECT_EQ(sounds.landings, 1);
    EXPECT_EQ(effects.journal.back(), "idle"); // the lift ended and the Hold prop is still on
    EXPECT_EQ(cue->startPosition, landed);

    // The guide meets the ball where it landed: a sweep from the other ball runs into it.
    engine::CastQuery query;
    query.origin = other;
    query.direction = glm::normalize(landed - other);
    query.maxDistance = 1.0f;
    query.layerMask = engine::LayerBit(BillardWorld::kBallLayer);
    // The sweep starts inside the other ball, so that ball's own body is left out; otherwise it
    // would be the first thing hit.
    query.excludeBody = c.goalBillardLst[0]->physics()->Body();
    const auto hit = physics.CircleCast(query, R);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->body, white->physics()->Body());

    // Carried onto the other ball: it stays at its last legal spot, the hand shows the illegal mark.
    Push(engine::ui::PointerAction::Down, landed);
    t.Frames(1);
    ASSERT_TRUE(cue->isWhiteDrag);
    for (int i = 0; i < 10; ++i) {
        // The held ball sits beside the finger by the hand's x offset. Taking the offset off the
        // touch brings the ball itself, not the finger, onto the other ball.
        Push(engine::ui::PointerAction::Move, other - glm::vec3(cue->handBias.x, 0, 0));
        t.Frames(1);
    }
    EXPECT_EQ(effects.journal.back(), "illegal");
    Push(engine::ui::PointerAction::Up, other);
    t.Frames(1);
    const glm::vec3 kept = white->GetTransform().Position();
    EXPECT_GT(glm::distance(kept, other), PositionCheck::kSpacingRadii * R);
    EXPECT_EQ(kept.y, 0.0f);
    const BillardController::SpotView view = c.Spots();
    EXPECT_TRUE(PositionCheck::IsLegalBillard(view.Scene(), c.IndexOf(white), kept));
}

TEST_F(CueTest, APopupDuringAHoldPutsTheBallDown) {
    t.flow.props = {CueController::kHoldPropId};
    Billard* white = Aim({0, 0, -0.5f});
    Push(engine::ui::PointerAction::Down, {0, 0, -0.5f});
    t.Frames(1);
    Push(engine::ui::PointerAction::Move, {0.1f, 0, -0.4f});
    t.Frames(8);
    ASSERT_TRUE(cue->isWhiteDrag);
    // No release is ever queued here: losing the player's time must by itself end the hold within
    // one frame, with the ball dynamic, at table height and heard landing once.
    t.flow.playerTime = false;
    t.Frames(1);
    EXPECT_FALSE(cue->isWhiteDrag);
    EXPECT_EQ(t.world.Physics().Type(white->physics()->Body()), engine::BodyType::Dynamic);
    EXPECT_EQ(white->GetTransform().Position().y, 0.0f);
    EXPECT_EQ(sounds.landings, 1);
}

TEST_F(CueTest, StrikeHandsOverTheFixAsItStoodWhenTheCueStarted) {
    Aim({0, 0, -0.5f}, {{0.03f, 0, 0.1f}});
    ASSERT_TRUE(cue->needFixFirstHit);
    const glm::vec3 contact = cue->fixedFirstHitPos;
    int calls = 0;
    bool fix = false;
    glm::vec3 handed{0.0f};
    BillardPhysicsData strike;
    // The callback runs some frames later, when the cue reaches the ball, so the values it
    // receives are stored and checked after the frames below.
    cue->CueShrike(1.0f, [&](const BillardPhysicsData& data, bool needFix, glm::vec3 at) {
        ++calls;
        strike = data;
        fix = needFix;
        handed = at;
    });
    EXPECT_FALSE(cue->canRotate);
    // A redraw during the cue's stroke does not change the shot already under way.
    cue->needFixFirstHit = false;
    cue->fixedFirstHitPos = glm::vec3(9.0f);
    t.Frames(12);
    ASSERT_EQ(calls, 1);
    EXPECT_TRUE(fix);
    EXPECT_EQ(handed, contact);
    EXPECT_GT(strike.velocity().z, 0.0f);
    ASSERT_EQ(sounds.strikes.size(), 1u);
    EXPECT_EQ(sounds.strikes[0], 1.0f);
    // Half a second more lets the cue go away: its object is switched off and the guide with it.
    t.Frames(30);
    EXPECT_FALSE(cue->GetGameObject().ActiveSelf());
    EXPECT_FALSE(cue->startLine->GetGameObject().ActiveInHierarchy());
}

TEST_F(CueTest, TheNextAimSurvivesTheEndOfAnEarlierStrikesFade) {
    // The registered view is one that fades, so the strike has an ending still to come when the
    // next aim starts.
    UseSkins();
    Aim({0, 0, -0.5f}, {{0.03f, 0, 0.1f}});
    cue->CueShrike(0.2f, {});
    t.Frames(10); // the cue has reached the ball; its view still fades out
    cue->StartCheck({0, 0, 1});
    // Runs well past the end of the old fade. If its ending still hid the cue, the new aim would
    // vanish here.
    t.Frames(30);
    EXPECT_TRUE(cue->GetGameObject().ActiveSelf());
    EXPECT_TRUE(cue->canRotate);
}

TEST_F(CueTest, AHeldBallDraggedOffTheTableComesBackInsideTheOutline) {
    t.flow.props = {CueController::kHoldPropId};
    Billard* white = Aim({0, 0, -0.5f});
    Push(engine::ui::PointerAction::Down, {0, 0, -0.5f});
    t.Frames(1);
    for (int i = 0; i < 10; ++i) {
        Push(engine::ui::PointerAction::Move, {0.8f, 0, -0.5f});
        t.Frames(1);
    }
    // The finger is off the table but the ball is kept inside the outline, so the position counts
    // as legal.
    EXPECT_EQ(effects.journal.back(), "legal");
    Push(engine::ui::PointerAction::Up, {0.8f, 0, -0.5f});
    t.Frames(1);
    const glm::vec3 landed = white->GetTransform().Position();
    EXPECT_LT(landed.x, 0.5f);
    EXPECT_GT(landed.x, 0.3f);
    EXPECT_NEAR(landed.z, -0.5f, 0.02f);
    BoundHit bound;
    EXPECT_FALSE(PositionCheck::IsOutTableBounds(*c.Spots().bounds, landed, bound));
}

TEST_F(CueTest, WithoutACueViewAimingStillStartsAndTheStrikeIsStillHandedOver) {
    engine::Destroy(cue->cueSkinParent.Get());
    t.Frames(1);
    Aim({0, 0, -0.5f}, {{0, 0, 0.1f}});
    EXPECT_TRUE(cue->canRotate);
    int calls = 0;
    // The simulated shot is started from this callback, so without a view it must still come, and
    // exactly once; otherwise the strike would leave the table waiting.
    cue->CueShrike(0.5f, [&](const BillardPhysicsData&, bool, glm::vec3) { ++calls; });
    t.Frames(12);
    EXPECT_EQ(calls, 1);
}

// Where the simulated shot first meets the object ball, and the way the object ball leaves.
struct Contact {
    bool met = false;
    glm::vec3 cueCentre{0.0f};
    // A unit vector in the table plane, meaningful only once the balls have met.
    glm::vec3 objectDirection{0.0f};
};

TEST_F(CueTest, TheGuideShowsWhereTheSimulatedShotGoes) {
    struct Case {
        float cutDegrees;
        float power;
    };
    std::vector<Case> cases;
    // Six cuts at three powers make 18 shots, each played with and without the first-hit fix.
    for (float cut : {0.0f, 10.0f, 25.0f, 40.0f, 55.0f, 70.0f})
        for (float power : {0.3f, 0.6f, 1.0f})
            cases.push_back({cut, power});
    // Aimed off the table's axes, 17 degrees from +z.
    const float aim = glm::radians(17.0f);
    const glm::vec3 from{-0.05f, 0, -0.5f};
    // The contact is chosen first, 0.4 along the aim, and the object ball is then placed two radii
    // beyond it, turned by the cut angle. The right answer is thus known exactly for each cut,
    // with no need to solve for it.
    const glm::vec3 contact = from + 0.4f * glm::vec3(std::sin(aim), 0, std::cos(aim));
    for (const bool fixOn : {true, false}) {
        // With the fix the cue ball is put at the exact contact, so only a hundredth of a radius
        // is allowed. Without it the simulation finds the hit in its own steps, and the limit is
        // five times wider.
        const float tolerance = (fixOn ? 0.01f : 0.05f) * R;
        for (const Case& k : cases) {
            const float cut = glm::radians(k.cutDegrees);
            const glm::vec3 ball = contact + 2 * R * glm::vec3(std::sin(aim + cut), 0, std::cos(aim + cut));
            Aim(from, {ball}, contact - from);
            const std::string story = (fixOn ? "fix, cut " : "no fix, cut ") + std::to_string(k.cutDegrees) +
                                      ", power " + std::to_string(k.power);
            ASSERT_TRUE(cue->needFixFirstHit) << story;
            const glm::vec3 predicted = cue->fixedFirstHitPos;
            const auto [h0, h1] = cue->hitLine->Ends();
            // Flattened to the table plane so that it compares directly with the ball's direction
            // of travel.
            const glm::vec3 objectLine = glm::normalize(glm::vec3(h1.x - h0.x, 0, h1.z - h0.z));
            // Hands the strike to the ball set as in play. The records are started before the
            // move, and the fix is passed on only in the first round of shots.
            cue->CueShrike(k.power, [&](const BillardPhysicsData& data, bool fix, glm::vec3 at) {
                c.InitRecord();
                c.StartMove(data, fixOn && fix, at);
            });
            Billard* object = c.goalBillardLst.at(0).Get();
            Contact seen;
            // Stops at the first frame in which the object ball moves, before a cushion can turn
            // it. The 300 frames, 5 s, only bound a shot that misses.
            for (int frame = 0; frame < 300 && !seen.met; ++frame) {
                t.Frames(1);
                const glm::vec3 v = object->physics()->velocity();
                if (v.x * v.x + v.z * v.z > 0.0f) {
                    // The impulse runs along the line of centres at contact, so the object ball's way out
                    // names where the cue ball stood when they met.
                    seen.met = true;
                    seen.objectDirection = glm::normalize(glm::vec3(v.x, 0, v.z));
                    seen.cueCentre = ball - seen.objectDirection * 2.0f * R;
                }
            }
            ASSERT_TRUE(seen.met) << story;
            const float miss = std::hypot(seen.cueCentre.x - predicted.x, seen.cueCentre.z - predicted.z);
            EXPECT_LT(miss, tolerance) << story << ": missed by " << miss / R << " R";
            // Rounding can push the dot product of two unit vectors slightly past 1, where acos is
            // undefined; the clamp keeps a perfect match at 0 degrees.
            const float off =
                glm::degrees(std::acos(std::clamp(glm::dot(seen.objectDirection, objectLine), -1.0f, 1.0f)));
            EXPECT_LT(off, 1.0f) << story;
        }
    }
}

TEST_F(CueTest, TheGuideIsDrawnWhereItIsLaid) {
    // The same size as the camera's viewport, so a screen position from the camera is directly a
    // pixel of this image.
    auto target = engine::render::OffscreenTarget::Create(540, 1170);
    ASSERT_TRUE(target) << target.ErrorMessage();
    engine::render::TextureCache textures(target.Value()->Native(), engine::Resources::Root());
    const glm::vec3 ball{0.03f, 0, 0.1f};
    Aim({0, 0, -0.5f}, {ball});
    engine::render::Renderer renderer(target.Value()->Native());
    renderer.Clear(engine::render::Color::Black());
    testsupport::DrawTableSketch(renderer, textures, camera, 1.0f, -2.0f,
                                 0.0f); // the sketch's strip is off screen
    // Drawn last, over the cloth, so that any pixel differing from the cloth colour along the
    // sampled lines comes from the guide.
    cue->DrawGuide(renderer, camera, &textures);
    if (const char* artefacts = std::getenv("BILLIARDS_TEST_ARTIFACTS")) {
        std::filesystem::create_directories(artefacts);
        EXPECT_TRUE(target.Value()->SavePng(std::filesystem::path(artefacts) / "cue_guide.png"));
    }
    const engine::render::Color cloth = testsupport::SketchCloth();
    // Samples 101 evenly spaced points between two table positions and counts those whose red and
    // green together differ from the cloth by more than 0.05.
    auto changed = [&](glm::vec3 from, glm::vec3 to) {
        int n = 0;
        for (int i = 0; i <= 100; ++i) {
            const glm::vec2 px = camera.WorldToScreen(from + (to - from) * (static_cast<float>(i) / 100.0f));
            const engine::render::Color pixel =
                target.Value()->Pixel(static_cast<int>(px.x), static_cast<int>(px.y));
            n += std::abs(pixel.g - cloth.g) + std::abs(pixel.r - cloth.r) > 0.05f ? 1 : 0;
        }
        return n;
    };
    const glm::vec3 g = cue->fixedFirstHitPos;
    // Dashes along the line to the contact, none beside it; the object ball's line carries its colour.
    EXPECT_GT(changed({0, 0, -0.45f}, {0, 0, g.z - 0.02f}), 30);
    EXPECT_EQ(changed({-0.1f, 0, -0.45f}, {-0.1f, 0, g.z - 0.02f}), 0);
    const auto [h0, h1] = cue->hitLine->Ends();
    // A tenth is left off at each end, so the ball at the start and the line's tip do not decide
    // the count.
    EXPECT_GT(changed(h0 + (h1 - h0) * 0.1f, h1 - (h1 - h0) * 0.1f), 10);
}

TEST_F(CueTest, ASkinWithoutAViewShowsTheDefaultCueAndKeepsItsOwnStats) {
    UseSkins();
    // Chosen before aiming, so that the cue takes it up as the aim starts; TearDown sets it back.
    ApplicationModel::CurrentCueSkinId = 1001;
    testsupport::LogCapture log;
    Aim({0, 0, -0.5f}, {{0.03f, 0, 0.1f}});
    ASSERT_NE(cue->cueSkin.Get(), nullptr);
    EXPECT_EQ(cue->cueSkin->GetGameObject().Name(), "view_1000");
    EXPECT_EQ(cue->cueSkin->GetTransform().Parent(), &cue->cueSkinParent->GetTransform());
    EXPECT_TRUE(cue->canRotate);
    // The view is the default cue's but the stats are those of cue 1001; the fallback must not
    // swap the data as well.
    EXPECT_EQ(cue->cueSkinData.power, 100);
    // The aim stat lengthens the split lines by half.
    cue->endLine->SetWorld(nullptr);
    cue->hitLine->SetWorld(nullptr);
    cue->rayCastNext();
    const auto [h0, h1] = cue->hitLine->Ends();
    const auto [e0, e1] = cue->endLine->Ends();
    // The two split lines add up to the full aim length, as in the cut-shot test. An aim stat of
    // 50 makes that 0.2 * 1.5 = 0.3, provided the cushion clip is off.
    EXPECT_NEAR(glm::length((h1 - h0) + (e1 - e0)), 0.2f * 1.5f, 1e-5f);
}

} // namespace
} // namespace game
