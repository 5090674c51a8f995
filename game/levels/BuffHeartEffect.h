#pragma once

#include "engine/core/Object.h"
#include "game/billiards/PocketTrigger.h"

#include <cstdint>
#include <functional>

namespace game {

/// The buff id of the extra-shot heart.
inline constexpr std::int32_t ExtraShotBuff = 99;
/// No buff.
inline constexpr std::int32_t kNoBuff = -1;

/// The extra-shot heart of the coming shot: which pocket it stands in and how far it has come (hidden,
/// standing, collected, flying to the goal icon). The rules decide; the table effects show each stage.
class BuffHeartEffect {
public:
    enum class Stage { Hidden, Standing, Collected, Flying };

    /// The buff shown (ExtraShotBuff while the heart is out), or kNoBuff.
    std::int32_t buffId = kNoBuff;
    /// The pocket the heart stands in, or none.
    engine::Ref<PocketTrigger> pocket;
    Stage step = Stage::Hidden;

    /// Hidden, no pocket, no buff; the table effects take the heart away (a flight under way lands no more).
    void Init();
    /// For ExtraShotBuff: the heart stands in the pocket, keeping its id so it can be collected, and
    /// appears there. Other ids show nothing and change nothing.
    void ShowBuff(std::int32_t id, PocketTrigger& inPocket);
    /// True only when the heart stands in the pocket with that id: it is collected now. Otherwise false
    /// and nothing changes.
    [[nodiscard]] bool IsBuffGet(int pocketId);
    /// A collected heart flies to the goal icon and the callback then receives its buff id; otherwise the
    /// callback receives kNoBuff at once.
    void BuffFly(std::function<void(std::int32_t)> callback);

    [[nodiscard]] bool IsStanding() const { return step == Stage::Standing; }
    [[nodiscard]] bool IsCollected() const { return step == Stage::Collected; }
};

} // namespace game
