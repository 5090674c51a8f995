#pragma once

#include "game/foundation/model/PlayerModelLinks.h"

#include <cstdint>
#include <string_view>

namespace game {

/// The player model's links to the lives and the double-star countdown: the loaded lives get their refill,
/// unlimited lives go through the lives countdown while it lives, double stars through the reward
/// countdowns. The prop links go to the next links, or to the model's defaults when there are none.
class LifeModelLinks : public IPlayerModelLinks {
public:
    explicit LifeModelLinks(IPlayerModelLinks* next = nullptr) : m_next(next) {}

    void AddRewardLifeTime(std::int32_t seconds) override;
    void AddDoubleStarRewardTime(std::int32_t seconds) override;
    void AddPropNumber(std::int32_t propId, std::int32_t number, std::string_view origin) override;
    void ResetPropStatus() override;
    void InitLife() override;

private:
    IPlayerModelLinks* m_next;
};

} // namespace game
