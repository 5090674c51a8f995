#include "game/billiards/CueController.h"

#include "game/foundation/model/ApplicationModel.h"

namespace game {

std::int32_t CueController::CurrentCueSkinId() {
    return ApplicationModel::CurrentCueSkinId;
}

void CueController::InitCueSkin(std::int32_t skinId) {
    (void)skinId;
}

void CueController::FreshCurrentCueSkin() {
    InitCueSkin(CurrentCueSkinId());
}

void CueController::RecycleCueSkin() {}

std::int32_t CueController::GetCuePiece(std::int32_t id) {
    return ApplicationModel::GetCuePiece(id);
}

void CueController::initCueSkin() {}

void CueController::ShowSkinView(std::function<void()> done) {
    if (done)
        done();
}

void CueController::FadeSkinView(std::function<void()> done) {
    if (done)
        done();
}

float CueController::SkinAim() const {
    return 0.0f;
}

std::int32_t CueController::SkinPower() const {
    return 0;
}

std::int32_t CueController::SkinSpin() const {
    return 0;
}

} // namespace game
