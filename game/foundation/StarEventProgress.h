#pragma once

#include <cstdint>

namespace game {

/// The player's step on the star-event ladder, as the player model keeps it. The player model fills it;
/// the default answers step 0 (the first record).
class StarEventProgress {
public:
    virtual ~StarEventProgress() = default;
    [[nodiscard]] virtual std::int32_t CurrentStep() const { return 0; }
};

} // namespace game
