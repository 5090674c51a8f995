#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"

#include <cstdint>

namespace game {

/// The lives header widget: the count or the unlimited sign, "FULL" or the time to the next life, and
/// during an unlimited period its countdown. It listens to the lives countdown while it is enabled.
class LifeTimer : public engine::Component {
public:
    /// The green infinity sign shown in place of the count during an unlimited period.
    static constexpr const char* kUnlimitedSign =
        "<#55D055><voffset=0.5em><b><size=+15>\u221E</size></b></voffset></color>";

    /// The count or the unlimited sign.
    engine::Ref<engine::ui::Label> lifeText;
    /// The time to the next life.
    engine::Ref<engine::ui::Label> descText;
    /// Shown while the lives are below the maximum.
    engine::Ref<engine::GameObject> fullFadeGo;
    /// "FULL", or the unlimited period's countdown.
    engine::Ref<engine::ui::Label> fullShowText;
    std::int32_t currentLife = -1;
    std::int32_t currentNeed = -1;
    bool isReward = false;

    /// Shows what the lives countdown tells: (an unlimited period runs, lives, seconds).
    void OnLifeTimeChange(bool reward, std::int32_t life, std::int32_t time);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static void Show(const engine::Ref<engine::GameObject>& object, bool shown);
    static void Show(const engine::Ref<engine::ui::Label>& label, bool shown);
    static void SetText(const engine::Ref<engine::ui::Label>& label, std::string text);

    engine::ListenerId m_registration = 0;
};

} // namespace game
