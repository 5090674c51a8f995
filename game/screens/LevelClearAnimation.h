#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"

#include <functional>
#include <string>

namespace game {

/// The banner that crowns a cleared level before its result page: it shows half a second after the call
/// with the clap, stays its clip's length (with a star count, the count rolls up on its label) and hides
/// again before it calls back.
class LevelClearAnimation : public engine::Component {
public:
    /// Seconds before the banner shows.
    static constexpr float kShowDelay = 0.5f;
    /// Seconds it stays without stars, and with them.
    static constexpr float kPlainSeconds = 2.2f;
    static constexpr float kStarSeconds = 2.7f;

    engine::Ref<engine::ui::Label> starText;
    /// The clip the banner plays ("LevelClear", "LevelClear_AddStar"); empty until shown.
    std::string animState;

    /// Hides the banner.
    void Init();
    /// Shows the banner for a star count, then hides it and runs the callback (may be empty).
    void ShowLevelClear(int starCnt, std::function<void()> callback);

    /// Builds the banner (hidden) under an interface layer.
    static LevelClearAnimation* Build(engine::GameObject& parent);
};

} // namespace game
