#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Color.h"

#include <functional>
#include <string>

namespace game {

/// A flat picture lying on the table or on a panel: the sprite's resource path ("Art/Cue/cue_view_cobra"),
/// its pixel size, a tint and a sorting order (higher draws later).
class CueSprite : public engine::Component {
public:
    std::string sprite;
    int width = 0;
    int height = 0;
    engine::render::Color color = engine::render::Color::White();
    int sortingOrder = 0;
};

/// The component of a cue view: the cue picture, its shadow and an optional effect, with the fades the
/// cue plays when it appears and goes.
class CueSkin : public engine::Component {
public:
    static constexpr float kShowDuration = 0.15f;
    static constexpr float kFadeDelay = 0.05f;
    static constexpr float kFadeDuration = 0.2f;
    static constexpr int kGotSkinSortingOrder = 102;
    static constexpr int kGotShadowSortingOrder = 101;

    /// The cue picture (its transform places the cue).
    engine::Ref<CueSprite> skinTrans;
    /// The shadow picture, placed from the cue picture by SetShadow.
    engine::Ref<CueSprite> shadowTrans;
    /// Optional effect shown while the cue is idle.
    engine::Ref<engine::GameObject> effGo;
    engine::render::Color shadowColor{0.0f, 0.0f, 0.0f, 0.2f};

    /// Stops running fades; cue opaque white, shadow in its colour; shows the effect.
    void Init();
    /// Init for the cue-obtained display: sorting orders 102 and 101 and the interface shadow placement.
    void GotInit();
    /// Places and scales the shadow for a panel (isUsedInUI) or for the table.
    void SetShadow(bool isUsedInUI);
    /// Fades cue and shadow in from transparent over 0.15 s; the callback runs when the cue's fade ends.
    void ShowSkin(std::function<void()> callback);
    /// After 0.05 s fades cue and shadow out over 0.2 s; the callback runs when the cue's fade ends.
    void FadeSkin(std::function<void()> callback);

private:
    void StopFades();
    void SetEffectActive(bool active);
};

} // namespace game
