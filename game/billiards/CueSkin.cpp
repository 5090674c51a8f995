#include "game/billiards/CueSkin.h"

namespace game {

void CueSkin::Init() {}

void CueSkin::GotInit() {}

void CueSkin::SetShadow(bool isUsedInUI) {
    (void)isUsedInUI;
}

void CueSkin::ShowSkin(std::function<void()> callback) {
    if (callback)
        callback();
}

void CueSkin::FadeSkin(std::function<void()> callback) {
    if (callback)
        callback();
}

void CueSkin::StopFades() {}

void CueSkin::SetEffectActive(bool active) {
    if (engine::GameObject* effect = effGo.Get())
        effect->SetActive(active);
}

} // namespace game
