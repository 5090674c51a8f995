/*
 * Drives the look of a cue view by tinting two sprites, the cue and its shadow, and switching an
 * optional effect. Init, ShowSkin and FadeSkin first stop running fades, so the latest call
 * decides the colours. The effect is on after Init and off once either fade has been started.
 * Missing sprites are tolerated, and a fade with no cue sprite calls back at once.
 */
#include "game/billiards/CueSkin.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace game {
namespace {

// Shadow offset from the cue, and the base and limits of its x scale. The scale is width *
// kShadowWidthSlope + base, clamped: on the table a width of 100 gives 0.23 - 0.07 = 0.16, while
// 200 gives 0.09 and is raised to 0.145.
struct ShadowPlacement {
    glm::vec3 offset;
    float base;
    float minX;
    float maxX;
};

// The shadow sits a little aside and below the cue, thinner for wider pictures.
constexpr ShadowPlacement kInterfaceShadow{{-0.045f, 0.0f, 0.025f}, 0.2f, 0.115f, 0.165f};
constexpr ShadowPlacement kTableShadow{{0.0f, 0.0f, -0.015f}, 0.23f, 0.145f, 0.195f};
constexpr float kShadowWidthSlope = -0.0007f;
constexpr float kShadowScaleYZ = 0.1f;

/// Fades a picture's alpha to the end value; the tween is tied to the picture.
engine::Tween FadeAlpha(CueSprite& sprite, float end, float duration) {
    // The closures hold a Ref, so a sprite destroyed during the fade is skipped instead of written
    // to.
    engine::Ref<CueSprite> ref(&sprite);
    return engine::Tweens::To<float>(
        engine::Ref<engine::Object>(&sprite), [ref] { return ref ? ref->color.a : 0.0f; },
        [ref](float alpha) {
            if (CueSprite* target = ref.Get())
                target->color.a = alpha;
        },
        end, duration);
}

} // namespace

void CueSkin::Init() {
    // Must precede the colour changes, or a running fade would overwrite the alpha on its next
    // step.
    StopFades();
    if (CueSprite* skin = skinTrans.Get())
        skin->color = engine::render::Color::White();
    if (CueSprite* shadow = shadowTrans.Get())
        shadow->color = shadowColor;
    SetEffectActive(true);
}

void CueSkin::GotInit() {
    Init();
    if (CueSprite* skin = skinTrans.Get())
        skin->sortingOrder = kGotSkinSortingOrder;
    if (CueSprite* shadow = shadowTrans.Get())
        shadow->sortingOrder = kGotShadowSortingOrder;
    SetShadow(true);
}

void CueSkin::SetShadow(bool isUsedInUI) {
    CueSprite* skin = skinTrans.Get();
    CueSprite* shadow = shadowTrans.Get();
    // The placement is derived from both sprites, so with either one absent nothing moves.
    if (skin == nullptr || shadow == nullptr)
        return;
    const ShadowPlacement& placement = isUsedInUI ? kInterfaceShadow : kTableShadow;
    const glm::vec3 p = skin->GetTransform().LocalPosition();
    shadow->GetTransform().SetLocalPosition(p + placement.offset);
    const float x = std::clamp(static_cast<float>(shadow->width) * kShadowWidthSlope + placement.base,
                               placement.minX, placement.maxX);
    shadow->GetTransform().SetLocalScale({x, kShadowScaleYZ, kShadowScaleYZ});
}

void CueSkin::ShowSkin(std::function<void()> callback) {
    StopFades();
    CueSprite* skin = skinTrans.Get();
    CueSprite* shadow = shadowTrans.Get();
    if (shadow != nullptr) {
        shadow->color = shadowColor.WithAlpha(0.0f);
        FadeAlpha(*shadow, 1.0f, kShowDuration);
    }
    if (skin != nullptr) {
        skin->color = engine::render::Color::White().WithAlpha(0.0f);
        // The callback hangs on the cue's fade alone, so it runs once and doesn't depend on there
        // being a shadow.
        FadeAlpha(*skin, 1.0f, kShowDuration).OnComplete(std::move(callback));
    } else if (callback) {
        callback();
    }
    SetEffectActive(false);
}

// Fades from the current alpha, so a cue caught halfway through appearing doesn't jump to opaque
// first. Delay and fade together take 0.25 s.
void CueSkin::FadeSkin(std::function<void()> callback) {
    StopFades();
    CueSprite* skin = skinTrans.Get();
    if (CueSprite* shadow = shadowTrans.Get())
        FadeAlpha(*shadow, 0.0f, kFadeDuration).SetDelay(kFadeDelay);
    if (skin != nullptr)
        FadeAlpha(*skin, 0.0f, kFadeDuration).SetDelay(kFadeDelay).OnComplete(std::move(callback));
    else if (callback)
        callback();
    SetEffectActive(false);
}

// Reaches the fades because FadeAlpha ties each tween to its sprite.
void CueSkin::StopFades() {
    if (CueSprite* skin = skinTrans.Get())
        engine::Tweens::Kill(*skin);
    if (CueSprite* shadow = shadowTrans.Get())
        engine::Tweens::Kill(*shadow);
}

void CueSkin::SetEffectActive(bool active) {
    if (engine::GameObject* effect = effGo.Get())
        effect->SetActive(active);
}

} // namespace game
