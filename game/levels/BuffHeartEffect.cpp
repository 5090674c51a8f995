/*
 * Moves the heart through Hidden, Standing, Collected and Flying, with each step accepted only
 * from the one before it, while Init returns to Hidden and ShowBuff to Standing from anywhere.
 */
#include "game/levels/BuffHeartEffect.h"

#include "game/billiards/PocketTrigger.h"
#include "game/billiards/TableEffects.h"

namespace game {

void BuffHeartEffect::Init() {
    buffId = kNoBuff;
    pocket = nullptr;
    step = Stage::Hidden;
    TableEffects::Instance().HideBuff();
}

void BuffHeartEffect::ShowBuff(std::int32_t id, PocketTrigger& inPocket) {
    if (id != ExtraShotBuff)
        return;
    buffId = id;
    pocket = &inPocket;
    step = Stage::Standing;
    TableEffects::Instance().ShowBuff(id, inPocket.position());
}

bool BuffHeartEffect::IsBuffGet(int pocketId) {
    if (step != Stage::Standing || buffId != ExtraShotBuff)
        return false;
    const PocketTrigger* standing = pocket.Get();
    // The pocket is held by a Ref, so a pocket destroyed with its table counts as no match.
    if (standing == nullptr || standing->Id() != pocketId)
        return false;
    // Leaving Standing makes a second call for the same pocket answer false.
    step = Stage::Collected;
    TableEffects::Instance().PlayBuffGet(standing->position());
    return true;
}

void BuffHeartEffect::BuffFly(std::function<void(std::int32_t)> callback) {
    if (step != Stage::Collected) {
        if (callback)
            callback(kNoBuff);
        return;
    }
    step = Stage::Flying;
    const PocketTrigger* from = pocket.Get();
    // Copied before the flight, so the callback gets this id even if buffId changes meanwhile.
    const std::int32_t id = buffId;
    TableEffects::Instance().BuffFly(from != nullptr ? from->position() : glm::vec3(0.0f),
                                     [id, callback = std::move(callback)] {
                                         if (callback)
                                             callback(id);
                                     });
}

} // namespace game
