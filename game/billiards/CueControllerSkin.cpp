/*
 * Chooses the cue's look and stats and hands its fades to the view's CueSkin. InitCueSkin copies
 * the catalogue record into cueSkinData, which the stat getters read, then asks SkinBuffer for a
 * view and keeps its CueSkin in cueSkin. The fade methods work through that reference, so
 * InitCueSkin must come first for anything to be seen; with no skin they still call back.
 */
#include "game/billiards/CueController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/billiards/CueSkin.h"
#include "game/billiards/CueSkinDataSet.h"
#include "game/billiards/SkinBuffer.h"
#include "game/foundation/model/ApplicationModel.h"

namespace game {

std::int32_t CueController::CurrentCueSkinId() {
    return ApplicationModel::CurrentCueSkinId;
}

CueSkinDataSet& CueController::Catalogue() const {
    return cueSkinDataSet != nullptr ? *cueSkinDataSet : CueSkinDataSet::Get();
}

void CueController::InitCueSkin(std::int32_t skinId) {
    CueSkinDataSet& catalogue = Catalogue();
    // The result can be ignored: an unknown id fills cueSkinData with the default cue's record.
    catalogue.TryGetData(skinId, cueSkinData);
    // Dropped before the early return, so a failed call can't leave the previous cue's skin in
    // use.
    cueSkin.Reset();
    SkinBuffer* buffer = SkinBuffer::Instance();
    engine::GameObject* parent = cueSkinParent.Get();
    if (buffer == nullptr || parent == nullptr)
        return;
    engine::GameObject* view = buffer->ShowCueSkin(cueSkinData, &parent->GetTransform(), false);
    if (view == nullptr && cueSkinData.id != catalogue.defaultData.id) {
        // The skin keeps its stats; only its look falls back to the default cue's.
        engine::Log::Warning("Cue skin {} has no view; the default cue's view is shown", cueSkinData.id);
        view = buffer->ShowCueSkin(catalogue.defaultData, &parent->GetTransform(), false);
    }
    if (view != nullptr)
        cueSkin = view->GetComponent<CueSkin>();
}

void CueController::FreshCurrentCueSkin() {
    InitCueSkin(CurrentCueSkinId());
}

// Forgets the skin before the buffer hides its view; later fade calls then just run their
// callbacks.
void CueController::RecycleCueSkin() {
    cueSkin.Reset();
    if (SkinBuffer* buffer = SkinBuffer::Instance())
        buffer->HideCurrentCueSkin();
}

std::int32_t CueController::GetCuePiece(std::int32_t id) {
    return ApplicationModel::GetCuePiece(id);
}

// Leaves data untouched when it returns false.
bool CueController::TryGetCurrentLockCueSkinData(GameMode mode, CueSkinData& data) {
    return Catalogue().TryGetCurrentLockCueSkinData(mode, data);
}

void CueController::initCueSkin() {
    if (CueSkin* skin = cueSkin.Get())
        skin->Init();
}

void CueController::ShowSkinView(std::function<void()> done) {
    if (CueSkin* skin = cueSkin.Get()) {
        skin->ShowSkin(std::move(done));
        return;
    }
    // Without a skin there is no fade to wait for, so the caller's next step runs at once.
    if (done)
        done();
}

void CueController::FadeSkinView(std::function<void()> done) {
    if (CueSkin* skin = cueSkin.Get()) {
        skin->FadeSkin(std::move(done));
        return;
    }
    if (done)
        done();
}

float CueController::SkinAim() const {
    return static_cast<float>(cueSkinData.aim);
}

std::int32_t CueController::SkinPower() const {
    return cueSkinData.power;
}

std::int32_t CueController::SkinSpin() const {
    return cueSkinData.spin;
}

} // namespace game
