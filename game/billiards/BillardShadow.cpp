/*
 * Keeps a shadow object on top of the ball it follows and shifts its blob child outward from the
 * table centre. Show sets scale and lean before the first Place; LateUpdate then repeats Place
 * until Hide drops the reference.
 */
#include "game/billiards/BillardShadow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/billiards/GamePhysics.h"

namespace game {

void BillardShadow::Show(engine::GameObject& billard) {
    engine::Transform& own = GetTransform();
    const float r = GamePhysics::R();
    own.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    own.SetLocalScale(glm::vec3(2.0f * r));
    // The blob's offset is local and gets scaled by 2r, so the radius cancels out: under an
    // unscaled parent, a ball at x = 1 leans its blob by 0.006 / r * 2r = 0.012.
    biasRate = kBiasPerRadius / r;
    shadowTrans = own.ChildCount() > 1 ? &own.GetChild(1) : nullptr;
    billardTrans = &billard;
    Place();
    GetGameObject().SetActive(true);
}

void BillardShadow::Hide() {
    billardTrans.Reset();
    GetGameObject().SetActive(false);
}

void BillardShadow::LateUpdate() {
    if (billardTrans.IsAlive())
        Place();
}

void BillardShadow::Place() {
    const engine::GameObject* ball = billardTrans.Get();
    if (ball == nullptr)
        return;
    position = ball->GetTransform().Position();
    bias = {position.x * biasRate, kBlobDepth, position.z * biasRate};
    GetTransform().SetPosition(position);
    if (shadowTrans != nullptr)
        shadowTrans->SetLocalPosition(bias);
}

} // namespace game
