/*
 * Plays levels without a display by building the game's table scene on an engine with a simulated
 * clock and stepping its frames by hand. Start loads a level and steps to the first turn; Play
 * then works the cue and the real shot controls, and steps until the game manager's shot report
 * arrives through a callback. While the balls roll, their hit lists are read after each frame to
 * tell banks and combinations apart from plain pots. Save and Restore work at the player's turn,
 * which TurnReady defines for all of them. The scene owns the physics world, the engine and the
 * objects, and takes them down in a fixed order.
 */
#include "apps/levelc/solver/HeadlessRun.h"

#include "engine/core/Assets.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/ScreenPoints.h"
#include "engine/ui/Slider.h"
#include "game/billiards/Billard.h"
#include "game/billiards/BillardController.h"
#include "game/billiards/BillardPhysics.h"
#include "game/billiards/BillardShadow.h"
#include "game/billiards/BillardTemplates.h"
#include "game/billiards/BillardWorld.h"
#include "game/billiards/CueController.h"
#include "game/billiards/CueSkinDataSet.h"
#include "game/billiards/DragHitPoint.h"
#include "game/billiards/GamePhysics.h"
#include "game/billiards/PocketTrigger.h"
#include "game/billiards/PowerSlider.h"
#include "game/billiards/ShotControls.h"
#include "game/billiards/SkinBuffer.h"
#include "game/billiards/Table.h"
#include "game/foundation/EventChannelSO.h"
#include "game/foundation/model/ApplicationModel.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelStarSetting.h"
#include "game/levels/LevelStep.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace levelc {

namespace {

using engine::GameObject;

// The table scene's picture and camera, as the game sets them.
constexpr int kWidth = 540;
constexpr int kHeight = 1170;
constexpr float kHalfWidth = 0.6975f;
// The longest a turn may take to come, and a shot to come to rest, in frames.
constexpr int kTurnFrames = 60 * 10;
// One budget for a whole shot: Play spends it first on waiting for the report and then, with what
// is left, on letting the balls settle.
constexpr int kShotFrames = 60 * 120;

using engine::ui::PixelOf;
using engine::ui::SliderPixel;

} // namespace

// Members are destroyed in reverse order of declaration, so the world and the star thresholds must
// stay above the engine, whose objects hold pointers to them.
struct HeadlessRun::Scene {
    // The physics world and the star thresholds outlive the engine's objects.
    game::BillardWorld world;
    game::LevelStarSetting stars;
    engine::render::Camera camera;
    engine::Engine engine{engine::EngineSettings{}, std::make_unique<engine::SimulatedClock>(0.0)};
    // Read by the member initializer, before the constructor body switches the log off, so the
    // destructor can put the earlier setting back.
    bool logWasOn = engine::Log::IsEnabled();
    engine::Ref<GameObject> root;
    engine::Ref<game::GameManager> flow;
    engine::Ref<game::CueController> cue;
    engine::Ref<game::ShotControls> controls;
    engine::Ref<GameObject> controlsScreen;

    // The report of the running shot.
    bool reported = false;
    ShotOutcome report;
    // The run's goal count just before the shot; the report subtracts it to get the goals of this
    // shot alone.
    int goalsBefore = 0;

    // Where the balls met a cushion during the running shot, read frame by frame from their hit lists:
    // the jaws of the pocket a ball drops into are no bank (the jaws of another pocket, which sent it
    // on, are), nor is the cushion a resting cue ball lies against when it is struck.
    struct Contacts {
        // How many entries of each ball's hit list have been handled, so a hit is counted once
        // although the lists are read every frame.
        std::map<const game::Billard*, std::size_t> seen;
        /// Per ball, each cushion met: the pocket whose jaws it was, or -1 along a rail.
        std::map<const game::Billard*, std::vector<int>> cushions;
        /// Per potted ball, the pocket it dropped into.
        std::map<const game::Billard*, int> dropped;
        // Set when the cue ball meets a cushion before it has touched another ball.
        bool cueKicked = false;
        glm::vec3 cueStart{0.0f};

        // True when the ball met a cushion other than the jaws of the pocket it fell into. A ball
        // that dropped into pocket 2 after meeting only jaws 2 is not banked; with cushions -1 and
        // 2 it is, because of the rail. The -2 for a ball that has not dropped matches no entry,
        // so every cushion then counts.
        [[nodiscard]] bool Banked(const game::Billard* ball) const {
            const auto met = cushions.find(ball);
            if (met == cushions.end())
                return false;
            const auto drop = dropped.find(ball);
            const int pocket = drop != dropped.end() ? drop->second : -2;
            return std::any_of(met->second.begin(), met->second.end(),
                               [pocket](int jaw) { return jaw != pocket; });
        }
    } contacts;

    Scene();
    ~Scene();
    void Build();
    void StartContacts();
    void ReadContacts();
    void OnShotReport(const std::vector<int>& potted, int shotsLeft);
    void QuietViews();
};

HeadlessRun::Scene::Scene() {
    // The run's own lines (the flow's steps, the model's saves with no save store behind them) are noise to
    // the tool: what a run did comes back as its outcome.
    engine::Log::SetEnabled(false);
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    Build();
}

HeadlessRun::Scene::~Scene() {
    // The tables and balls hold bodies of the scene's physics world: they go first, the pooled balls too.
    engine::World& objects = engine.GetWorld();
    if (GameObject* object = root.Get())
        objects.DestroyNow(object);
    // The holders are gathered first and destroyed afterwards. Several bodies can share one
    // topmost object, so each is listed once, and the Ref lets the loop below pass over one that
    // is already gone.
    std::vector<engine::Ref<GameObject>> holders;
    auto hold = [&holders](engine::Component& part) {
        engine::Ref<GameObject> top(&part.GetGameObject().GetTransform().Root().GetGameObject());
        if (std::find(holders.begin(), holders.end(), top) == holders.end())
            holders.push_back(top);
    };
    for (game::BillardPhysics* body : objects.FindObjectsOfType<game::BillardPhysics>(true))
        hold(*body);
    for (game::Table* table : objects.FindObjectsOfType<game::Table>(true))
        hold(*table);
    for (auto& top : holders)
        if (GameObject* object = top.Get())
            objects.DestroyNow(object);
    // Detached only after the bodies are gone and while the engine still exists, since members are
    // destroyed after this body has run.
    world.Detach();
    engine::Log::SetSink({});
    engine::Log::SetEnabled(logWasOn);
}

// Built in the order the game's table scene builds its parts, so the bodies of the balls and the table
// come into the physics world in the same order.
void HeadlessRun::Scene::Build() {
    camera.SetViewport(kWidth, kHeight);
    // The half height follows from the half width and the aspect: 540 / 1170 is about 0.4615, and
    // 0.6975 / 0.4615 gives about 1.511.
    camera.SetHalfHeight(kHalfWidth / (static_cast<float>(kWidth) / static_cast<float>(kHeight)));
    camera.SetCenter({0, 0, -0.05f});
    world.Attach(engine);
    if (const engine::Status templates = game::BillardTemplates::Register(); !templates)
        engine::Log::Error("The ball templates are missing: {}", templates.ErrorMessage());
    // The shot controls' template has to be registered before it is instantiated further down.
    game::ShotControls::Register();
    (void)game::CueSkinDataSet::Get();

    root = GameObject::Create("MainScene");
    // Parts that are created switched off and woken together at the end, in the order they were
    // added here. Each gets its world or camera while still asleep, and the flow is switched on
    // ahead of them.
    std::vector<engine::Ref<GameObject>> asleep;
    GameObject* buffer = GameObject::Create("SkinBuffer", root.Get());
    buffer->SetActive(false);
    buffer->AddComponent<game::SkinBuffer>()->SetWorld(world);
    asleep.emplace_back(buffer);
    GameObject* balls = GameObject::Create("BillardController", root.Get());
    balls->SetActive(false);
    balls->AddComponent<game::BillardController>()->SetWorld(&world);
    asleep.emplace_back(balls);

    game::CueController* made = game::CueController::CreateDefault(&world);
    made->SetCamera(&camera);
    made->GetGameObject().GetTransform().SetParent(&root.Get()->GetTransform(), false);
    made->GetGameObject().SetActive(false);
    asleep.emplace_back(&made->GetGameObject());
    cue = made;

    // The shot controls, stretched over the canvas as the table screen holds them.
    GameObject* canvasObject = GameObject::Create("Canvas", root.Get());
    // The canvas has the same pixel size as the camera's viewport, so a pixel means the same place
    // to both.
    canvasObject->AddComponent<engine::ui::Canvas>()->SetScreenSize(kWidth, kHeight);
    GameObject* screen = GameObject::Create("InGame", canvasObject);
    auto* node = screen->AddComponent<engine::ui::RectNode>();
    // Anchors at opposite corners with no size delta make the node fill the canvas, on which the
    // pixel positions of the pad and slider depend.
    node->SetAnchors({0, 0}, {1, 1});
    node->SetSizeDelta({0, 0});
    // If the template cannot be instantiated, the controls stay empty and Play refuses every shot.
    if (GameObject* shot = engine::Templates::Instantiate(game::ShotControls::kTemplatePath, screen))
        controls = shot->GetComponent<game::ShotControls>();
    // Nothing on it draws or moves: it is switched on only while a shot line is read from it.
    screen->SetActive(false);
    controlsScreen = screen;

    engine::Assets& assets = engine.GetAssets();
    // The handlers hold a copy of the Ref and look the cue up on each call, so an event raised
    // after the cue is gone does nothing. These two channels are how the slider's power and the
    // pad's hit point reach the cue.
    engine::Ref<game::CueController> aim = cue;
    assets.Get<game::FloatEventChannelSO>(game::ShotControls::kPowerChannel)
        .OnEventRaised.Add(
            [aim](float value) {
                if (game::CueController* c = aim.Get())
                    c->OnPowerChange(value);
            },
            cue.Get());
    assets.Get<game::Vector3EventChannelSO>(game::ShotControls::kHitPointChannel)
        .OnEventRaised.Add(
            [aim](glm::vec3 point) {
                if (game::CueController* c = aim.Get())
                    c->OnCuePointChange(point);
            },
            cue.Get());

    GameObject* flowObject = GameObject::Create("GameManager", root.Get());
    flowObject->SetActive(false);
    auto* manager = flowObject->AddComponent<game::GameManager>();
    manager->inGameItemShowSO = &assets.Get<game::BoolEventChannelSO>("Channels/InGameItemShow");
    manager->cueRestChangeSO = &assets.Get<game::VoidEventChannelSO>("Channels/CueRestChange");
    manager->cueCompleteChangeSO = &assets.Get<game::VoidEventChannelSO>("Channels/CueCompleteChange");
    if (const engine::Status loaded = stars.LoadFromResource("Star/LevelStarSetting"); !loaded)
        engine::Log::Error("The star thresholds are missing: {}", loaded.ErrorMessage());
    // The manager keeps a plain pointer into the scene, which is why the thresholds must outlive
    // it. This and the channels are set before the object is switched on.
    manager->levelStarSetting = &stars;
    flowObject->SetActive(true);
    flow = manager;
    for (auto& part : asleep)
        if (GameObject* object = part.Get())
            object->SetActive(true);
    // Capturing this relies on the scene staying at one address: it is held through a unique_ptr,
    // and the run cannot be copied.
    manager->onShotReport = [this](const std::vector<int>& potted, int shotsLeft) {
        OnShotReport(potted, shotsLeft);
    };
}

// Takes the baseline for a shot. Hits already in a ball's list belong to the time before it, so a
// list of three entries starts with three seen and only the fourth counts.
void HeadlessRun::Scene::StartContacts() {
    contacts = {};
    const game::BillardController* balls = game::BillardController::Instance();
    if (balls == nullptr)
        return;
    for (const engine::Ref<game::Billard>& ref : balls->allBillardLst)
        if (const game::Billard* ball = ref.Get())
            contacts.seen[ball] = ball->GetHitLst().size();
    if (const game::Billard* white = balls->GetWhitBillard(); white != nullptr && white->physics() != nullptr)
        contacts.cueStart = white->physics()->position();
}

// Sorts the hits added since the last call into the contact record. It may be called more than
// once in a frame, because the seen counts keep a hit from being taken twice.
void HeadlessRun::Scene::ReadContacts() {
    const game::BillardController* balls = game::BillardController::Instance();
    const game::GameManager* manager = flow.Get();
    const game::Table* table = manager != nullptr ? manager->CurrentTable() : nullptr;
    if (balls == nullptr || table == nullptr)
        return;
    const float r = game::GamePhysics::R();
    // The pocket whose jaws p lies at, or -1.
    const auto jawAt = [&](glm::vec3 p, float margin) {
        // Among the pockets whose radius plus margin reaches p, the nearest wins: at distances
        // 0.10 and 0.07, both in reach, the second is returned. The test for no pocket so far is
        // needed because best starts at zero, which no distance could beat.
        int nearest = -1;
        float best = 0.0f;
        for (std::size_t i = 0; i < table->Pockets().size(); ++i) {
            const game::PocketTrigger* pocket = table->Pockets()[i];
            if (pocket == nullptr)
                continue;
            const float d = glm::distance(p, pocket->position());
            if (d < pocket->Radius() + margin && (nearest < 0 || d < best)) {
                nearest = static_cast<int>(i);
                best = d;
            }
        }
        return nearest;
    };
    for (const engine::Ref<game::Billard>& ref : balls->allBillardLst) {
        const game::Billard* ball = ref.Get();
        if (ball == nullptr || ball->physics() == nullptr)
            continue;
        const glm::vec3 p = ball->physics()->position();
        // Recorded once, on the first frame the ball is seen pocketed, so later movement of the
        // ball cannot change its pocket. The margin is far wider than the one for jaws, as the
        // ball need not be close to the mouth by then.
        if (ball->PhysicsState() == game::BillardState::pocketed && !contacts.dropped.contains(ball))
            contacts.dropped[ball] = jawAt(p, 1.0f);
        const auto& hits = ball->GetHitLst();
        // A ball that was not there when the shot began gets a count of zero here, so its whole
        // list is read.
        std::size_t& seen = contacts.seen[ball];
        // A list shorter than the count has been emptied in between: with 5 seen and 2 entries
        // now, both are new and reading starts over.
        if (seen > hits.size())
            seen = 0;
        for (; seen < hits.size(); ++seen) {
            // An entry that names a ball is a hit between balls; an empty one is taken as a
            // cushion.
            if (hits[seen].Get() != nullptr)
                continue;
            // The place is the ball's position after the frame, not the exact point of contact, so
            // the jaws get a margin of three ball radii.
            if (ball->NormalType() == game::BillardNormalType::Goal)
                contacts.cushions[ball].push_back(jawAt(p, 3.0f * r));
            else if (ball == balls->GetWhitBillard() && ball->GetFirstHitBillard() == nullptr &&
                     glm::distance(p, contacts.cueStart) > 1.5f * r)
                contacts.cueKicked = true;
        }
    }
}

void HeadlessRun::Scene::OnShotReport(const std::vector<int>& potted, int shotsLeft) {
    // The report can arrive in the middle of a frame, before Play has read that frame's hits, so
    // they are taken in first.
    ReadContacts();
    reported = true;
    report = {};
    report.potted = potted;
    report.shotsLeft = shotsLeft;
    game::GameManager* manager = flow.Get();
    game::LevelStep* rules = manager != nullptr ? manager->GetLevelStep() : nullptr;
    const game::BillardController* balls = game::BillardController::Instance();
    // Without rules or balls the report still ends the wait in Play, carrying only the potted
    // balls and the shots left.
    if (rules == nullptr || balls == nullptr)
        return;
    report.goalsPotted = rules->GoalStep() - goalsBefore;
    // What the balls met on the way, read before the next turn forgets it.
    const game::Billard* white = balls->GetWhitBillard();
    const bool cueBanked = contacts.cueKicked;
    const game::Billard* first = white != nullptr ? white->GetFirstHitBillard() : nullptr;
    // Only goal balls that are pocketed and named in this shot's list are judged, so balls from
    // earlier shots do not count. The flags add up over them: if the cue ball hits A first and
    // both A and B drop, B alone makes it a combination.
    for (const engine::Ref<game::Billard>& ref : balls->allBillardLst) {
        const game::Billard* ball = ref.Get();
        if (ball == nullptr || ball->NormalType() != game::BillardNormalType::Goal ||
            ball->PhysicsState() != game::BillardState::pocketed ||
            std::find(potted.begin(), potted.end(), ball->Number()) == potted.end())
            continue;
        const bool ballBanked = contacts.Banked(ball);
        report.cushion = report.cushion || ballBanked || cueBanked;
        report.combination = report.combination || first != ball;
    }
}

HeadlessRun::HeadlessRun() : m_scene(std::make_unique<Scene>()) {}

// Defined here because the unique_ptr needs the complete Scene type to destroy it, and the header
// only declares it.
HeadlessRun::~HeadlessRun() = default;

// Hands out a reference without a null check, relying on Build having set the flow; the accessors
// below return null instead.
game::GameManager& HeadlessRun::Flow() const {
    return *m_scene->flow.Get();
}

game::LevelStep* HeadlessRun::Rules() const {
    game::GameManager* flow = m_scene->flow.Get();
    return flow != nullptr ? flow->GetLevelStep() : nullptr;
}

game::Table* HeadlessRun::CurrentTable() const {
    game::GameManager* flow = m_scene->flow.Get();
    return flow != nullptr ? flow->CurrentTable() : nullptr;
}

game::Billard* HeadlessRun::CueBall() const {
    const game::BillardController* balls = game::BillardController::Instance();
    return balls != nullptr ? balls->GetWhitBillard() : nullptr;
}

// Balls whose object is switched off are left out as well as the potted ones. The pointers are
// plain, so they should not be kept across frames that may remove balls.
std::vector<game::Billard*> HeadlessRun::BallsOnTable() const {
    std::vector<game::Billard*> out;
    if (const game::BillardController* balls = game::BillardController::Instance())
        for (const engine::Ref<game::Billard>& ref : balls->allBillardLst)
            if (game::Billard* ball = ref.Get(); ball != nullptr && ball->GetGameObject().ActiveSelf() &&
                                                 ball->PhysicsState() != game::BillardState::pocketed)
                out.push_back(ball);
    return out;
}

// Folds raw bytes in by xor and then multiply, which makes the result depend on order: the same
// balls listed differently give another digest. Floats are hashed by their bits, so positions that
// differ in the last bit, or 0.0 and -0.0, do not match.
std::uint64_t HeadlessRun::Digest() const {
    std::uint64_t hash = 1469598103934665603ULL;
    const auto mix = [&hash](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash ^= bytes[i];
            hash *= 1099511628211ULL;
        }
    };
    const auto mixVec = [&mix](glm::vec3 v) { mix(&v, sizeof v); };
    if (const game::BillardController* balls = game::BillardController::Instance()) {
        for (const engine::Ref<game::Billard>& ref : balls->allBillardLst) {
            const game::Billard* ball = ref.Get();
            const game::BillardPhysics* body = ball != nullptr ? ball->physics() : nullptr;
            if (body == nullptr)
                continue;
            // Plain arrays of 32-bit integers are used so that no padding bytes, whose contents
            // are undefined, get into the hash.
            const std::int32_t facts[] = {ball->Number(), static_cast<std::int32_t>(body->state()),
                                          ball->GetGameObject().ActiveSelf() ? 1 : 0};
            mix(facts, sizeof facts);
            mixVec(body->position());
            mixVec(body->eulerAngles());
            mixVec(body->velocity());
            mixVec(body->angularVelocity());
        }
    }
    if (const game::LevelStep* rules = Rules()) {
        const game::StepData& data = rules->CurrentData();
        const std::int32_t counters[] = {data.playStep,      data.goalStep,     data.restStep,
                                         data.loseStep,      data.inRowNumber,  data.maxRowNumber,
                                         data.currentTarget, data.currentBuffId};
        mix(counters, sizeof counters);
        mixVec(data.cueTarget);
    }
    return hash;
}

long long HeadlessRun::Frames() const {
    return static_cast<long long>(m_scene->engine.Time().frameCount);
}

// Both conditions are needed: the flow must say it is the player's time and the cue must be free
// to turn. Restore relies on the second.
bool HeadlessRun::TurnReady() const {
    const game::GameManager* flow = m_scene->flow.Get();
    const game::CueController* cue = m_scene->cue.Get();
    return flow != nullptr && cue != nullptr && flow->IsPlayerTime() && cue->canRotate;
}

// Shadows that appear later are not covered, so this is called again after every shot that runs to
// its end.
void HeadlessRun::Scene::QuietViews() {
    // The balls' shadows only follow their balls on screen; with nothing drawn they stay still.
    for (game::BillardShadow* shadow : engine.GetWorld().FindObjectsOfType<game::BillardShadow>(true))
        if (shadow->IsEnabled())
            shadow->SetEnabled(false);
}

// The turn is tested before each step, so a turn that is ready costs no frame. The last test
// covers the frame stepped at the end of the loop.
bool HeadlessRun::WaitTurn() {
    for (int frame = 0; frame < kTurnFrames; ++frame) {
        if (TurnReady())
            return true;
        m_scene->engine.Frame();
    }
    return TurnReady();
}

bool HeadlessRun::Start(const game::LevelData& level, std::string& error) {
    game::GameManager& flow = Flow();
    // Names the level in error messages as mode:id, so mode 1 with id 25 reads "1:25".
    const std::string name =
        std::to_string(static_cast<int>(level.GameMode())) + ":" + std::to_string(level.Id());
    game::ApplicationModel::Reset();
    // Scripted play shows no tutorial.
    flow.tutorialsOn = false;
    flow.SetLevelData(level);
    if (!flow.GameStart(false)) {
        error = "level " + name + " cannot be played (its table, cue ball or goal balls are missing)";
        return false;
    }
    if (!WaitTurn()) {
        error = "level " + name + " never came to the player's first turn";
        return false;
    }
    m_scene->QuietViews();
    return true;
}

ShotOutcome HeadlessRun::Play(const game::ScriptedShot& shot) {
    // Any return of failed reports the run as over, so a caller does not go on from a shot that
    // was not played to its end.
    Scene& s = *m_scene;
    ShotOutcome failed;
    failed.over = true;
    game::GameManager& flow = Flow();
    game::CueController* cue = s.cue.Get();
    game::ShotControls* controls = s.controls.Get();
    game::LevelStep* rules = Rules();
    game::PowerSlider* power = controls != nullptr ? controls->Power() : nullptr;
    game::DragHitPoint* pad = controls != nullptr ? controls->HitPoint() : nullptr;
    engine::ui::Slider* slider = power != nullptr ? power->GetSlider() : nullptr;
    if (!TurnReady() || rules == nullptr || slider == nullptr || pad == nullptr || cue == nullptr)
        return failed;

    // The cue turned to the yaw, as a finished turn leaves it.
    const float yaw = glm::radians(shot.yaw);
    const glm::vec3 at = cue->GetTransform().Position();
    // Yaw 0 looks along +z and yaw 90 along +x, since the sine feeds x and the cosine feeds z.
    cue->LookAt(at + glm::vec3(std::sin(yaw), 0.0f, std::cos(yaw)));
    cue->TutorialUpdate();
    // The hit-point pad opened, tapped at the hit, and closed by a tap well outside the ball.
    const auto* padNode = pad->GetGameObject().GetComponent<engine::ui::RectNode>();
    // The hit is a fraction of the pad's range: 0.5 with a range of 80 lies 40 from the centre. An
    // empty pixel, here or for the two below, ends the shot before any control is touched.
    const std::optional<glm::vec2> hit =
        padNode != nullptr ? PixelOf(*padNode, shot.hit * pad->range) : std::nullopt;
    const std::optional<glm::vec2> close =
        padNode != nullptr ? PixelOf(*padNode, {0.0f, -2.0f * pad->range}) : std::nullopt;
    const std::optional<glm::vec2> high = SliderPixel(*slider, shot.power);
    if (!hit || !close || !high)
        return failed;
    GameObject* screen = s.controlsScreen.Get();
    if (screen != nullptr)
        screen->SetActive(true);
    controls->OnPointSetClick();
    // The order matters: the first tap sets the point, the second closes the pad. Pressing and
    // releasing at the same pixel makes each a tap and not a drag.
    for (const glm::vec2 pixel : {*hit, *close}) {
        engine::ui::PointerEventData tap;
        tap.position = pixel;
        tap.pressPosition = pixel;
        pad->OnPointerDown(tap);
        pad->OnPointerUp(tap);
    }
    // The slider dragged up to the power and let go there.
    s.reported = false;
    s.goalsBefore = rules->GoalStep();
    // The table screen switches the slider on for the player's turn.
    power->OnStateChange(static_cast<int>(game::GameState::Player));
    engine::ui::PointerEventData drag;
    drag.position = *high;
    power->OnPointerDown(drag);
    slider->OnDrag(drag);
    power->OnPointerUp(drag);
    if (screen != nullptr)
        screen->SetActive(false);

    // Taken after the release but before the first frame is stepped, while the balls still lie
    // where the shot found them.
    s.StartContacts();
    int frame = 0;
    // The frame counter is declared outside because the settling loop below goes on with it: a
    // report after 500 frames leaves at most 6700 for the balls to stop.
    for (; frame < kShotFrames && !s.reported; ++frame) {
        s.engine.Frame();
        s.ReadContacts();
    }
    if (!s.reported)
        return failed;
    ShotOutcome outcome = s.report;
    game::LevelStep* after = Rules();
    outcome.missed = after != nullptr ? after->CurrentData().loseStep : 0;
    // The win is tested first, so clearing the last goal ball with the last shot is a win and not
    // the end of the run.
    if (after != nullptr && after->GoalRest() <= 0) {
        outcome.won = true;
        outcome.star = flow.GetCurrentLevelStar();
    } else if (outcome.shotsLeft <= 0) {
        outcome.over = true;
    }
    // The run comes to rest (a win may be called while balls still roll), then to the next turn.
    const game::BillardController* balls = game::BillardController::Instance();
    for (; frame < kShotFrames && balls != nullptr &&
           (balls->isBillardsMoving || balls->MovingBillardCount() > 0);
         ++frame)
        s.engine.Frame();
    // A run that goes on must reach its next turn; if none comes in time it is reported as over. A
    // won or finished run has no turn to wait for.
    if (!outcome.won && !outcome.over && !WaitTurn())
        outcome.over = true;
    // A wave may have brought balls, with their shadows.
    s.QuietViews();
    return outcome;
}

std::optional<game::RunSnapshot> HeadlessRun::Save() const {
    if (!TurnReady())
        return std::nullopt;
    return game::RunSnapshot::Take(Flow());
}

bool HeadlessRun::Restore(const game::RunSnapshot& snapshot) {
    // Cleared so that WaitTurn cannot succeed at once on the flag left by the turn before; the
    // restored turn has to free the cue anew.
    if (game::CueController* cue = m_scene->cue.Get())
        cue->canRotate = false;
    if (!snapshot.Restore(Flow()))
        return false;
    return WaitTurn();
}

} // namespace levelc
