/*
 * Shows or hides the button and switches the start button beside it between two stored layouts,
 * both from a single condition.
 */
#include "game/screens/EndlessGuidLineButton.h"

#include "game/levels/KLOVADCustom.h"
#include "game/levels/PropManager.h"

#include "engine/core/GameObject.h"

namespace game {

namespace {
constexpr std::int32_t kAimProp = 101;
}

void EndlessGuidLineButton::Init(const std::string& placement) {
    const PropManager* props = PropManager::Instance();
    // All three must hold; without a PropManager the button hides and the start button takes its
    // origin layout.
    const bool offered =
        props != nullptr && props->IsPropOverLevel(kAimProp) && KLOVADCustom::IsRewardReady(placement);
    if (engine::ui::RectNode* play = playBtnTrans.Get()) {
        play->SetSizeDelta(offered ? playBtnSize : playBtnOriginSize);
        play->SetAnchoredPosition(offered ? playBtnPosition : playBtnOriginPosition);
    }
    GetGameObject().SetActive(offered);
}

} // namespace game
