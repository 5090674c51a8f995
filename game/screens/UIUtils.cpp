/*
 * Flies a burst of template copies onto a target and pays out an amount in shares as they land.
 * FlyDiamond() makes the copies in one loop, Place() sets where each starts and Animate() gives it
 * its tweens. The copies of a burst share one Flight, held by their landing callbacks, which
 * counts arrivals and payments.
 */
#include "game/screens/UIUtils.h"

#include "game/screens/UITweens.h"

#include "engine/anim/AnimRandom.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

#include <memory>
#include <utility>

namespace game {

namespace {

/// What the copies of one flight share: the payout and the callbacks.
struct Flight {
    int instanceCnt = 0;
    int propertyAddCnt = 0;
    int arrived = 0;
    int paid = 0;
    std::function<void(int)> step;
    std::function<void()> complete;

    void Arrive() {
        ++arrived;
        // The share is rounded down and the last landing pays the rest, so the total is exact: 10
        // over 4 copies pays 2, 2, 2 and then 4. With fewer units than copies, the early steps get
        // 0.
        if (arrived < instanceCnt) {
            const int share = propertyAddCnt / instanceCnt;
            paid += share;
            if (step)
                step(share);
            return;
        }
        if (step)
            step(propertyAddCnt - paid);
        if (complete)
            complete();
    }
};

engine::AnimRandom MakeRandom() {
    engine::TweenRunner* runner = engine::TweenRunner::TryCurrent();
    // Without a current tween runner the seed is fixed, so each burst then repeats the same random
    // values.
    return engine::AnimRandom(runner != nullptr ? runner->NextShakeSeed() : 0x9E3779B9u);
}

/// Places a fresh copy: a random spot of the target's canvas, then under the target's parent where it
/// stands, with the target's anchors, a random turn and an invisible image.
void Place(engine::ui::RectNode& copy, engine::ui::RectNode& target, engine::AnimRandom& random) {
    // The spot is set while the copy still hangs under the canvas; the move to the target's parent
    // then keeps its world position.
    copy.SetAnchoredPosition({random.Range(-200.0f, 200.0f), random.Range(-50.0f, 50.0f)});
    copy.GetTransform().SetParent(target.GetTransform().Parent(), true);
    // With equal anchors and the same parent, both anchored positions are measured from one point,
    // so flying to the target's value ends on the target.
    copy.SetAnchors(target.AnchorMin(), target.AnchorMax());
    copy.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, random.Range(0.0f, 360.0f)});
    if (auto* image = copy.GetGameObject().GetComponent<engine::ui::Image>())
        image->color.a = 0.0f;
}

void Animate(engine::ui::RectNode& copy, engine::ui::RectNode& target, int i,
             std::shared_ptr<Flight> flight) {
    engine::GameObject& go = copy.GetGameObject();
    // Copy 4 starts to appear after 0.5 + 0.05 * 4 = 0.7 s.
    if (auto* image = go.GetComponent<engine::ui::Image>())
        UITweens::Fade(*image, 1.0f, 0.5f).SetDelay(0.5f + 0.05f * static_cast<float>(i));
    const glm::vec3 turned = copy.GetTransform().LocalEulerAngles() + glm::vec3(0.0f, 0.0f, 180.0f);
    engine::Tweens::RotateLocal(copy.GetTransform(), turned, 2.0f, engine::RotateMode::Beyond360)
        .SetEase(engine::Ease::Linear);

    engine::Tween bob = UITweens::AnchorPos(copy, {0.0f, -100.0f}, 0.5f);
    // Three yoyo loops go down, up and down again, so the bob lasts 1.5 s and ends 100 units below
    // its start, where the flight takes over.
    bob.SetRelative(true).SetLoops(3, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutSine);
    // Copies 0 and 1 get no delay; copy 4 gets 0.15 s. This staggers the landings.
    if (i > 1)
        bob.SetDelay(static_cast<float>(i - 1) * 0.05f);
    // The target's position is read here, once, so a target that moves later is not followed.
    engine::Tween fly =
        UITweens::AnchorPos(copy, target.AnchoredPosition(), 0.7f).SetEase(engine::Ease::InSine);
    engine::Ref<engine::GameObject> self(&go);
    engine::Tweens::MakeSequence(self).Append(bob).Append(fly).AppendCallback([self, flight] {
        if (self)
            engine::Destroy(self.Get());
        flight->Arrive();
    });
}

} // namespace

void UIUtils::FlyDiamond(const engine::Templates::Factory& instance, engine::ui::RectNode* target,
                         int instanceCnt, int propertyAddCnt, std::function<void(int)> stepCallback,
                         std::function<void()> completeCallback) {
    engine::ui::Canvas* canvas = target != nullptr ? target->GetCanvas() : nullptr;
    if (target == nullptr || canvas == nullptr || instanceCnt <= 0 || !instance) {
        // Nothing can fly: pay everything at once so the caller's total still arrives.
        if (stepCallback && propertyAddCnt != 0)
            stepCallback(propertyAddCnt);
        if (completeCallback)
            completeCallback();
        return;
    }
    auto flight = std::make_shared<Flight>();
    flight->instanceCnt = instanceCnt;
    flight->propertyAddCnt = propertyAddCnt;
    flight->step = std::move(stepCallback);
    flight->complete = std::move(completeCallback);
    // One generator serves the whole loop, which gives each copy its own spot and turn.
    engine::AnimRandom random = MakeRandom();
    for (int i = 0; i < instanceCnt; ++i) {
        engine::GameObject* go = instance(&canvas->GetGameObject());
        auto* copy = go != nullptr ? go->GetComponent<engine::ui::RectNode>() : nullptr;
        if (copy == nullptr) {
            engine::Log::Error("instance of diamond should be a canvas object typeof(RectTransform)");
            if (go != nullptr)
                engine::Destroy(go);
            if (flight->complete)
                flight->complete();
            return;
        }
        Place(*copy, *target, random);
        Animate(*copy, *target, i, flight);
    }
}

} // namespace game
