/*
 * Fits the interface and the camera to the screen's shape and cutout. AnroidNotchScreen asks the
 * notch library, and NotchScreenCallback turns the answer into a rectangle held in one shared
 * state. A SafeArea panel gets rectangles in two ways: it pulls the current one in Start, and it
 * subscribes to SafeAreaAdaptor, which relays what AnroidNotchScreen raises. The camera fit, the
 * height scaling and the frame-rate request stand apart from this path.
 */
#include "game/foundation/screen/ScreenAdaptation.h"

#include "engine/core/GameObject.h"
#include "engine/core/InstallSlot.h"
#include "engine/core/Log.h"
#include "engine/render/OrthoCamera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

#include <cmath>

namespace game {
namespace {

/// Where no notch library is installed: the query fails and the platform's safe area is used.
class NoNotchPlugin final : public engine::NotchPlugin {
public:
    engine::Status RequestSafeArea(ResultCallback) override {
        return engine::Error{"no notch library is installed"};
    }
};

using PluginSlot = engine::InstallSlot<engine::NotchPlugin, NoNotchPlugin>;

} // namespace

NotchScreenCallback::Stored& NotchScreenCallback::State() {
    // Built on first use; the second static registers the reset once, however often State is
    // called.
    static Stored state;
    static const bool registered = (engine::AddStaticReset(&NotchScreenCallback::ResetForTests), true);
    (void)registered;
    return state;
}

void NotchScreenCallback::InstallPlugin(engine::NotchPlugin* plugin) {
    PluginSlot::Install(plugin);
}

engine::NotchPlugin* NotchScreenCallback::Plugin() {
    // The address of a reference, so the result is not null and Awake can call through it
    // unchecked.
    return &PluginSlot::Get();
}

void NotchScreenCallback::onResult(bool hasNotch, const engine::NotchCutout& screen, glm::ivec2 screenSize) {
    Stored& state = State();
    state.hasNotch = hasNotch;
    // Without a notch the old rectangle stays stored and nothing is raised; SafeArea() tests
    // HasNotch before it reads the rectangle.
    if (!hasNotch)
        return;
    const auto left = static_cast<float>(screen.left);
    const auto right = static_cast<float>(screen.right);
    const auto top = static_cast<float>(screen.top);
    const auto bottom = static_cast<float>(screen.bottom);
    // A cutout touching the top edge has top 0, so it gives no x margin. On a 1080x2400 screen a
    // cutout with left 400, right 680, top 0, bottom 80 gives x 0, y 80 and the rectangle {0, 80,
    // 1080, 2320}. One on the left edge (left 0, right 80, top 500, bottom 700) gives x 80 and y
    // 0.
    const float x = top * bottom == 0.0f ? 0.0f : right;
    const float y = left * right == 0.0f ? 0.0f : bottom;
    state.safeArea = {x, y, static_cast<float>(screenSize.x) - x, static_cast<float>(screenSize.y) - y};
    state.onSafeAreaReady.Invoke(state.safeArea);
}

ScreenRect AnroidNotchScreen::SafeArea() {
    if (NotchScreenCallback::HasNotch())
        return NotchScreenCallback::SafeArea();
    return engine::ui::Screen::Current().SafeArea();
}

void AnroidNotchScreen::HandleSafeReady(ScreenRect rect) {
    OnSafeAreaUpdate.Invoke(rect);
}

void AnroidNotchScreen::Awake() {
    // The first notch component of the run asks the library, once.
    NotchScreenCallback::Stored& state = NotchScreenCallback::State();
    if (state.asked)
        return;
    // Set before the request, so a failed request is not repeated by a later notch component.
    state.asked = true;
    // Taken now and captured by value: the answer is worked out against the screen size at the
    // time of asking.
    const glm::ivec2 size = engine::ui::Screen::Current().Size();
    auto status = NotchScreenCallback::Plugin()->RequestSafeArea(
        [size](bool hasNotch, const engine::NotchCutout& cutout) {
            NotchScreenCallback::onResult(hasNotch, cutout, size);
        });
    if (!status)
        engine::Log::Warning("Failed to ask for the screen's cutout: {}; using the platform's safe area",
                             status.ErrorMessage());
}

void SafeAreaAdaptor::HandleSafeAreaUpdate(ScreenRect rect) {
    OnSafeAreaUpdate.Invoke(rect);
}

void SafeAreaAdaptor::Awake() {
    Singleton<SafeAreaAdaptor>::Awake();
    // The callback holds a Ref instead of the bare pointer, so a rectangle raised after the
    // adaptor is gone does nothing.
    engine::Ref<SafeAreaAdaptor> self(this);
    AnroidNotchScreen::Instance()->OnSafeAreaUpdate.Add(
        [self](ScreenRect rect) {
            if (SafeAreaAdaptor* adaptor = self.Get())
                adaptor->HandleSafeAreaUpdate(rect);
        },
        self);
}

void SafeArea::Awake() {
    Panel = GetGameObject().GetComponent<engine::ui::RectNode>();
    if (Panel.Get() == nullptr) {
        engine::Log::Error("Cannot apply the safe area to '{}': it has no layout rectangle",
                           GetGameObject().Name());
        // The whole object goes, and the return keeps it from subscribing without a rectangle to
        // move.
        engine::Destroy(&GetGameObject());
        return;
    }
    engine::Ref<SafeArea> self(this);
    SafeAreaAdaptor::Instance()->OnSafeAreaUpdate.Add(
        [self](ScreenRect rect) {
            if (SafeArea* panel = self.Get())
                panel->ApplySafeArea(rect);
        },
        self);
}

void SafeArea::ApplySafeArea(ScreenRect r) {
    engine::ui::RectNode* panel = Panel.Get();
    if (panel == nullptr)
        return;
    const glm::ivec2 screen = engine::ui::Screen::Current().Size();
    // Guards the division by the screen's width below.
    if (screen.x <= 0 || screen.y <= 0)
        return;
    // The margins are pixels; the panel lives in canvas units, 1080 across the screen's width.
    const float unitsPerPixel = engine::ui::Canvas::kReferenceWidth / static_cast<float>(screen.x);
    const auto w = static_cast<float>(screen.x);
    const auto h = static_cast<float>(screen.y);
    // On a 1080x2400 screen a pixel is one unit. The rectangle {0, 80, 1080, 2260} leaves 80
    // pixels above and 60 below; the upper offset becomes -80, while the lower margin counts half
    // and becomes 30.
    panel->SetOffsetMax(glm::vec2(-r.x, -r.y) * unitsPerPixel);
    panel->SetOffsetMin(glm::vec2(w - r.z - r.x, (h - r.w - r.y) * 0.5f) * unitsPerPixel);
}

glm::vec2 CameraAutoFix::GetViewSize() const {
    const auto* view = GetGameObject().GetComponent<engine::render::OrthoCamera>();
    if (view == nullptr)
        return {0.0f, 0.0f};
    // The orthographic size is half the visible height: 1.24 at aspect 0.5625 gives a view of
    // 1.395 by 2.48.
    const float size = view->OrthographicSize();
    return {2.0f * size * view->Aspect(), 2.0f * size};
}

void CameraAutoFix::Fit() {
    auto* view = GetGameObject().GetComponent<engine::render::OrthoCamera>();
    if (view == nullptr || view->camera.ViewportWidth() <= 0 || view->camera.ViewportHeight() <= 0)
        return;
    const float aspect = view->Aspect();
    // Both branches meet at 0.5625, since 0.6975 / 0.5625 is 1.24. A narrower 0.45 gives 1.55,
    // which is 3.1 units high and still 1.395 across.
    const float size = aspect >= 0.5625f ? 1.24f : 0.6975f / aspect;
    if (size == view->OrthographicSize())
        return;
    view->SetOrthographicSize(size);
    engine::Log::Info("camera.aspect : {}, orthographicSize: {}", aspect, size);
}

void UIHeightAdapt::OnEnable() {
    // The search starts at this object and stops at the nearest canvas. A canvas 2400 high gives
    // the scale 1.25; with no canvas above, the scale stays as it was.
    for (engine::Transform* t = &GetTransform(); t != nullptr; t = t->Parent()) {
        if (const auto* canvas = t->GetGameObject().GetComponent<engine::ui::Canvas>()) {
            const float k = canvas->Size().y / 1920.0f;
            GetTransform().SetLocalScale({k, k, k});
            return;
        }
    }
}

void ScreenAdaptor::Awake() {
    engine::ui::Screen::Current().SetTargetFrameRate(60);
}

void FPSDesp::Awake() {
    // Destroys the game object, so its other components and not just this one go with it.
    engine::Destroy(&GetGameObject());
}

} // namespace game
