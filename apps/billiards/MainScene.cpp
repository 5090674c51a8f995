#include "apps/billiards/MainScene.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/EventSystem.h"
#include "game/billiards/BillardController.h"
#include "game/billiards/BillardPhysics.h"
#include "game/billiards/Table.h"
#include "game/billiards/BillardTemplates.h"
#include "game/billiards/BillardWorld.h"
#include "game/billiards/BilliardsDrawer.h"
#include "game/billiards/CueController.h"
#include "game/billiards/CueSkin.h"
#include "game/billiards/CueSkinDataSet.h"
#include "game/billiards/ShotControls.h"
#include "game/billiards/SkinBuffer.h"
#include "game/billiards/ViewContext.h"
#include "game/foundation/DataBase.h"
#include "game/foundation/EventChannelSO.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelStarSetting.h"
#include "game/levels/LifeManager.h"
#include "game/levels/PropManager.h"
#include "game/levels/RewardTimeManager.h"
#include "game/screens/Adbreak.h"
#include "game/screens/AudioPlayer.h"
#include "game/screens/EffectManager.h"
#include "game/screens/ShotPlayer.h"
#include "game/screens/SoundObject.h"
#include "game/screens/StandInScreens.h"
#include "game/screens/TableEffectsDrawer.h"
#include "game/screens/UIItemManager.h"
#include "game/screens/Tutorial.h"
#include "game/screens/UIManager.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace billiards {

namespace {

using engine::GameObject;
using engine::render::Color;

// The picture is 540 x 1170; the table fills its width with a little margin.
constexpr int kWidth = 540;
constexpr int kHeight = 1170;
constexpr float kHalfWidth = 0.6975f;
// A cue picture's height on the table, in world units (the cue is a little longer than the table is wide).
constexpr float kCueLength = 1.1f;
// The sound player's template, made by the game flow's start-up.
constexpr const char* kSoundTemplate = "Audio/SoundObject";

/// Draws the cue views on the table: each picture's top is the tip, at its object's place, pointing along
/// the cue; the shadow first.
void DrawCueViews(engine::render::Renderer& renderer, const engine::render::Camera& camera,
                  engine::render::TextureCache& textures) {
    std::vector<game::CueSprite*> sprites =
        engine::Engine::Current().GetWorld().FindObjectsOfType<game::CueSprite>();
    std::stable_sort(sprites.begin(), sprites.end(), [](const game::CueSprite* a, const game::CueSprite* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    const float pixelsPerUnit = static_cast<float>(camera.ViewportHeight()) / (2.0f * camera.HalfHeight());
    for (game::CueSprite* sprite : sprites) {
        if (sprite->height <= 0 || sprite->width <= 0 || sprite->color.a <= 0.0f)
            continue;
        const engine::Transform& where = sprite->GetTransform();
        glm::vec3 forward = where.Rotation() * glm::vec3(0, 0, 1);
        forward.y = 0.0f;
        if (glm::length(forward) < 1e-5f)
            continue;
        forward = glm::normalize(forward);
        const float length = kCueLength * (sprite->height > sprite->width * 4 ? 1.0f : 0.1f);
        const float width = length * static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
        const glm::vec3 tip = where.Position();
        const glm::vec2 a = camera.WorldToScreen(tip);
        const glm::vec2 b = camera.WorldToScreen(tip - forward * length);
        const glm::vec2 up = a - b;
        // The renderer turns counter-clockwise; the picture's top goes from straight up to the tip.
        const float degrees = -glm::degrees(std::atan2(up.x, -up.y));
        renderer.DrawSprite(textures.Get(sprite->sprite), (a + b) * 0.5f,
                            {width * pixelsPerUnit, length * pixelsPerUnit}, sprite->color, degrees);
    }
}

} // namespace

struct MainScene::State {
    engine::Engine& engine;
    SDL_Renderer* native;
    std::optional<engine::render::TextureCache> textures;
    std::optional<engine::render::FontCache> fonts;
    engine::ui::EventSystem events;
    engine::render::Camera camera;
    game::BillardWorld world;
    game::LevelStarSetting stars;
    engine::HookId renderHook = 0;
    engine::Ref<GameObject> root;
    engine::Ref<game::GameManager> flow;
    engine::Ref<game::CueController> cue;
    /// Parts built asleep, woken one a frame by the game flow as the scene starts.
    std::vector<engine::Ref<GameObject>> asleep;
    bool built = false;

    State(engine::Engine& e, SDL_Renderer* r) : engine(e), native(r) {}

    void BuildTemplates();
    void BuildTableAndBalls();
    void BuildCue();
    void BuildScreens();
    void WireControls();
    void BuildProps();
    void BuildFlow();
    void Draw();
};

void MainScene::State::BuildTemplates() {
    camera.SetViewport(kWidth, kHeight);
    camera.SetHalfHeight(kHalfWidth / (static_cast<float>(kWidth) / static_cast<float>(kHeight)));
    camera.SetCenter({0, 0, -0.05f});
    world.Attach(engine);
    if (const engine::Status templates = game::BillardTemplates::Register(); !templates)
        engine::Log::Error("The ball templates are missing: {}", templates.ErrorMessage());
    game::ShotControls::Register();
    // The sound player, made by the game flow as the scene starts (one for the whole run).
    engine::Templates::Register(kSoundTemplate, [](GameObject*) -> GameObject* {
        if (game::AudioPlayer* player = game::AudioPlayer::Instance())
            return &player->GetGameObject();
        auto player = game::CreateSoundObject();
        if (!player) {
            engine::Log::Error("The table plays no sound: {}", player.ErrorMessage());
            return nullptr;
        }
        return &player.Value()->GetGameObject();
    });
    (void)game::CueSkinDataSet::Get();
}

// The table buffer and the ball set are built asleep; the game flow wakes them as the scene starts.
void MainScene::State::BuildTableAndBalls() {
    root = GameObject::Create("MainScene");
    GameObject* buffer = GameObject::Create("SkinBuffer", root.Get());
    buffer->SetActive(false);
    buffer->AddComponent<game::SkinBuffer>()->SetWorld(world);
    asleep.emplace_back(buffer);
    GameObject* balls = GameObject::Create("BillardController", root.Get());
    balls->SetActive(false);
    auto* controller = balls->AddComponent<game::BillardController>();
    controller->SetWorld(&world);
    asleep.emplace_back(balls);
}

void MainScene::State::BuildCue() {
    game::CueController* made = game::CueController::CreateDefault(&world);
    made->SetEventSystem(&events);
    made->SetCamera(&camera);
    made->GetGameObject().GetTransform().SetParent(&root.Get()->GetTransform(), false);
    // Woken by the game flow: on waking the cue takes the instance and switches itself off until aiming.
    made->GetGameObject().SetActive(false);
    asleep.emplace_back(&made->GetGameObject());
    cue = made;
}

void MainScene::State::BuildScreens() {
    GameObject* canvasObject = GameObject::Create("Canvas", root.Get());
    auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    canvas->SetScreenSize(kWidth, kHeight);
    GameObject* managerObject = GameObject::Create("UIManager", root.Get());
    managerObject->SetActive(false);
    auto* manager = managerObject->AddComponent<game::UIManager>();
    game::StandInScreens::Build(*manager, *canvasObject);
    // The pre-level popup opens on the level the game flow has just loaded. Set on the manager itself: the
    // scene's root may still be asleep here, so the manager is not the instance yet.
    manager->levelLoader = [](game::GameMode mode, int level) {
        if (game::GameManager* f = game::GameManager::Instance())
            f->LoadLevelData(mode, level);
    };
    manager->adbreak = game::Adbreak::Build(*canvasObject);
    // The tutorial overlay draws over the screens on a canvas of its own; its power step moves the shot
    // controls' slider along.
    game::Tutorial* tutorial = game::Tutorial::Build(*root.Get(), kWidth, kHeight);
    tutorial->SetEventSystem(&events);
    tutorial->SetCamera(&camera);
    if (auto* controls = canvasObject->GetComponentInChildren<game::ShotControls>(true))
        tutorial->powerSlider = controls->Power();
    manager->tutorial = tutorial;
    managerObject->SetActive(true);
    // The reward effects (coin flights, hit sparks, the heart gain) play over every screen.
    game::UIItemManager::CreateDefault(*canvasObject);
}

void MainScene::State::WireControls() {
    // The shot controls reach the cue through their three channels.
    engine::Assets& assets = engine.GetAssets();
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
    assets.Get<game::FloatEventChannelSO>(game::ShotControls::kRotateChannel)
        .OnEventRaised.Add(
            [aim](float moveX) {
                if (game::CueController* c = aim.Get())
                    c->LittleRotate(moveX);
            },
            cue.Get());
}

void MainScene::State::BuildProps() {
    GameObject* props = GameObject::Create("PropManager", root.Get());
    props->SetActive(false);
    props->AddComponent<game::PropManager>();
    asleep.emplace_back(props);
}

void MainScene::State::BuildFlow() {
    // The table effects (hands, markers, banners, the heart) serve the cue and the rules while they live.
    game::EffectManager::CreateDefault(root.Get())->camera = &camera;
    // The lives and reward countdowns read the loaded model: switched on with the flow's start-up objects.
    GameObject* lives = GameObject::Create("LifeManager", root.Get());
    lives->SetActive(false);
    lives->AddComponent<game::LifeManager>();
    asleep.emplace_back(lives);
    GameObject* countdowns = GameObject::Create("RewardTimeManager", root.Get());
    countdowns->SetActive(false);
    countdowns->AddComponent<game::RewardTimeManager>();
    asleep.emplace_back(countdowns);
    GameObject* flowObject = GameObject::Create("GameManager", root.Get());
    flowObject->SetActive(false);
    auto* manager = flowObject->AddComponent<game::GameManager>();
    engine::Assets& assets = engine.GetAssets();
    manager->inGameItemShowSO = &assets.Get<game::BoolEventChannelSO>("Channels/InGameItemShow");
    manager->cueRestChangeSO = &assets.Get<game::VoidEventChannelSO>("Channels/CueRestChange");
    manager->cueCompleteChangeSO = &assets.Get<game::VoidEventChannelSO>("Channels/CueCompleteChange");
    if (const engine::Status loaded = stars.LoadFromResource("Star/LevelStarSetting"); !loaded)
        engine::Log::Error("The star thresholds are missing: {}", loaded.ErrorMessage());
    manager->levelStarSetting = &stars;
    manager->instantiateGos = {kSoundTemplate};
    manager->activeGos = asleep;
    flowObject->SetActive(true);
    flow = manager;
    built = true;
}

void MainScene::State::Draw() {
    if (!textures || !fonts)
        return;
    engine::render::Renderer renderer(native);
    renderer.DrawSprite(textures->Get("Art/bg/backdrop"), {kWidth / 2.0f, kHeight / 2.0f},
                        {static_cast<float>(kWidth), static_cast<float>(kHeight)}, Color::White());
    const game::ViewContext view{renderer, camera, *textures, *fonts};
    game::DrawTables(view);
    game::DrawTableEffects(view, game::EffectLayer::UnderBalls);
    if (game::CueController* aim = cue.Get())
        if (aim->GetGameObject().ActiveInHierarchy())
            aim->DrawGuide(renderer, camera, &*textures);
    game::DrawBalls(view);
    DrawCueViews(renderer, camera, *textures);
    game::DrawTableEffects(view, game::EffectLayer::OverBalls);
    engine::ui::DrawCanvases(renderer, *textures, *fonts);
}

// -----------------------------------------------------------------------------------------------------

MainScene::MainScene(engine::Engine& engine, SDL_Renderer* native)
    : m_state(std::make_unique<State>(engine, native)) {
    State& s = *m_state;
    if (native != nullptr) {
        s.textures.emplace(native, engine::Resources::Root());
        s.fonts.emplace(native);
    }
    (void)engine::AnimationSystem::Of(engine);
    s.events.Attach(engine);
    engine.GetWorld().RegisterScene(kSceneName, [&s](engine::SceneLoad& load) {
        s.asleep.clear();
        load.AddStep([&s] { s.BuildTemplates(); });
        load.AddStep([&s] { s.BuildTableAndBalls(); });
        load.AddStep([&s] { s.BuildCue(); });
        load.AddStep([&s] { s.BuildScreens(); });
        load.AddStep([&s] { s.WireControls(); });
        load.AddStep([&s] { s.BuildProps(); });
        load.AddStep([&s] { s.BuildFlow(); });
    });
    s.renderHook = engine.AddHook(engine::Phase::Render, [&s] {
        if (s.built)
            s.Draw();
    });
}

MainScene::~MainScene() {
    State& s = *m_state;
    if (engine::Engine::TryCurrent() != &s.engine)
        return;
    s.engine.RemoveHook(s.renderHook);
    s.events.Detach();
    // The tables and balls hold bodies of the scene's physics world, which goes with the state: the scene
    // and every pooled ball go first.
    engine::World& objects = s.engine.GetWorld();
    if (GameObject* object = s.root.Get())
        objects.DestroyNow(object);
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
    s.world.Detach();
}

bool MainScene::Load() {
    if (!m_state->engine.GetWorld().LoadScene(kSceneName) || !m_state->built) {
        engine::Log::Error("The table scene could not be built");
        return false;
    }
    // Loaded at once, the scene wakes its parts and makes its sound player at once too.
    if (engine::Templates::Instantiate(kSoundTemplate) == nullptr)
        engine::Log::Warning("The table scene has no sound player");
    for (auto& part : m_state->asleep)
        if (GameObject* object = part.Get())
            object->SetActive(true);
    return true;
}

bool MainScene::Drawing() const {
    return m_state->built;
}

engine::ui::PointerQueue* MainScene::Pointers() {
    return &m_state->events.Queue();
}

bool MainScene::StartLevel(game::GameMode mode, int levelId, std::string& error, bool tutorials) {
    game::GameManager* flow = m_state->flow.Get();
    const std::string name = std::to_string(static_cast<int>(mode)) + ":" + std::to_string(levelId);
    if (flow == nullptr) {
        error = "level " + name + " cannot start: the table scene is not built";
        return false;
    }
    flow->tutorialsOn = tutorials;
    flow->LoadLevelData(mode, levelId);
    if (!flow->GetLevelData()) {
        error = "level " + name + " cannot be loaded (its record is missing or broken)";
        return false;
    }
    if (!flow->GameStart(false)) {
        error = "level " + name + " cannot be played (its table, cue ball or goal balls are missing)";
        return false;
    }
    return true;
}

void MainScene::PlayShots(game::ShotScript script, std::function<void(const std::string&)> output,
                          std::function<void()> done) {
    GameObject* object = GameObject::Create("ShotPlayer", m_state->root.Get());
    auto* player = object->AddComponent<game::ShotPlayer>();
    player->script = std::move(script);
    player->pointers = Pointers();
    player->output = std::move(output);
    player->finished = std::move(done);
}

} // namespace billiards
