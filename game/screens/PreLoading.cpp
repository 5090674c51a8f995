#include "game/screens/PreLoading.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Screen.h"
#include "game/foundation/UserDataManager.h"
#include "game/foundation/model/ApplicationModel.h"
#include "game/levels/GameManager.h"
#include "game/screens/UITweens.h"

#include <algorithm>
#include <memory>

namespace game {

namespace {

// Shares of the real progress: the screen's own objects fill 0 to 0.3, the main scene's load 0.3 to 0.6
// and the game flow's preparation 0.6 to 0.95.
constexpr float kObjectsShare = 0.3f;
constexpr float kSceneStart = 0.3f;
constexpr float kSceneShare = 0.3f;
constexpr float kFlowStart = 0.6f;
constexpr float kFlowShare = 0.95f - 0.6f;
constexpr float kBeforeFirstScreen = 0.99f;
// The load's progress holds at 0.9 until its activation is allowed.
constexpr float kSceneHeld = 0.9f;
// The bar runs by time alone up to 90 % of the minimum duration.
constexpr float kTimeOnly = 0.9f;
constexpr float kBarDone = 0.95f;

float Realtime() {
    return static_cast<float>(engine::Engine::Current().Time().realtime);
}

} // namespace

float PreLoading::BarValue(float shown, float elapsed, float realProgress) {
    const float byTime = elapsed / minTime;
    if (elapsed < kTimeOnly * minTime)
        return byTime;
    if (shown >= kBarDone)
        return shown;
    return std::clamp(std::min(byTime, realProgress), kTimeOnly, kBeforeFirstScreen);
}

void PreLoading::Start() {
    engine::Log::SetEnabled(false);
    engine::ui::Screen::Current().SetTargetFrameRate(60);
    StartRoutine(sequence());
}

void PreLoading::Update() {
    if (startTime <= 0.0f)
        return;
    if (engine::ui::Slider* bar = slider.Get())
        bar->SetValue(BarValue(bar->Value(), Realtime() - startTime, realProg));
}

void PreLoading::step(const char* name) {
    if (onStep)
        onStep(name);
}

engine::Routine PreLoading::sequence() {
    // The canvas stays through the scene change.
    engine::GameObject& canvas =
        GetTransform().Parent() != nullptr ? GetTransform().Parent()->GetGameObject() : GetGameObject();
    engine::Ref<engine::GameObject> canvasRef(&canvas);
    step("keep canvas");
    canvas.GetTransform().Root().GetGameObject().DontDestroyOnLoad();
    startTime = -1.0f;
    realProg = 0.0f;
    co_await engine::WaitFrames{1};

    // The clock starts. A start at time 0 would read as unset: the bar waits for a positive time.
    step("start clock");
    startTime = std::max(Realtime(), 1e-6f);
    co_await engine::WaitFrames{1};

    // The player's save: the bridge, the first-start migration, the model.
    step("save bridge");
    UserDataManager::Init();
    co_await engine::WaitFrames{1};
    step("first-start migration");
    UserDataManager::CheckIfFirstDataLoad();
    co_await engine::WaitFrames{1};
    step("model load");
    ApplicationModel::loadOrInit();
    if (onModelLoaded)
        onModelLoaded();
    co_await engine::WaitFrames{1};

    // The screen's own objects.
    step("start-up objects");
    const std::size_t count = activeGos.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (engine::GameObject* go = activeGos[i].Get())
            go->SetActive(true);
        realProg = kObjectsShare * static_cast<float>(i) / static_cast<float>(count);
        co_await engine::WaitFrames{1};
    }

    // The main scene, in the background with its activation held.
    step("main scene load");
    std::shared_ptr<engine::AsyncOperation> load =
        engine::Engine::Current().GetWorld().LoadSceneAsync(mainScene);
    if (!load) {
        engine::Log::Error("The start-up cannot load the scene '{}'", mainScene);
        co_return;
    }
    load->SetAllowSceneActivation(false);
    while (!load->IsDone()) {
        engine::Log::Info("loading");
        const float p = load->Progress();
        if (p < kSceneHeld) {
            realProg = kSceneStart + kSceneShare * p;
        } else {
            realProg = kSceneStart + kSceneShare * 0.99f;
            load->SetAllowSceneActivation(true);
        }
        co_await engine::WaitFrames{1};
    }

    // The game flow prepares its objects.
    step("flow objects");
    co_await engine::WaitUntil{[] { return GameManager::Instance() != nullptr; }};
    engine::Ref<PreLoading> self(this);
    co_await GameManager::Instance()->InitStartAsyncStep1([self](float q) {
        if (PreLoading* me = self.Get())
            me->realProg = kFlowStart + kFlowShare * q;
    });

    // The first screen, once the minimum duration has passed.
    if (!waiveMinimum && Realtime() - startTime < minTime)
        co_await engine::WaitUntil{[this] { return Realtime() - startTime >= minTime; }};
    step("first screen");
    realProg = kBeforeFirstScreen;
    if (openFirstScreen) {
        openFirstScreen();
        co_await engine::WaitFrames{1};
    } else if (GameManager* flow = GameManager::Instance()) {
        co_await flow->InitStartAsyncStep2();
    }

    // The canvas fades out and goes.
    step("fade");
    if (engine::ui::CanvasGroup* fade = group.Get())
        (void)UITweens::Fade(*fade, 0.0f, kFadeSeconds);
    co_await engine::WaitSeconds{kFadeSeconds};
    step("destroy");
    if (engine::GameObject* go = canvasRef.Get())
        engine::Engine::Current().GetWorld().Destroy(go);
}

} // namespace game
