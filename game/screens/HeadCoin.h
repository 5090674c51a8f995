#pragma once

#include "game/foundation/EventChannelSO.h"
#include "game/foundation/analytics/AssetSlot.h"
#include "game/foundation/analytics/EventManager.h"

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectNode.h"

#include <glm/vec2.hpp>

namespace engine {
class GameObject;
}

namespace game {

/// The header's coin counter: shows the stored coins when enabled, then counts up with each coin of a
/// coin flight that lands on its icon (the coins-added channel) and pulses the icon, rather than jumping
/// to the saved total. Coin flights aim at `IconTrans`.
class HeadCoin : public engine::Component {
public:
    /// The icon that pulses, where coin flights end.
    engine::Ref<engine::ui::RectNode> iconTrans;
    /// The number label.
    engine::Ref<engine::ui::Label> coinText;
    /// The number shown.
    int current = 0;
    /// The coins-added channel, listened to while enabled.
    AssetSlot<IntEventChannelSO> coinAddChannel{EventManager::kCoinAddChannel};

    [[nodiscard]] engine::ui::RectNode* IconTrans() const { return iconTrans.Get(); }
    /// Shows the stored coins at rest (icon at scale 1).
    void OnFresh();
    /// Adds a landed coin's share to the number and pulses the icon.
    void OnCoinAdd(int add);

    /// Builds a counter (a dark pill with the coin icon and the number) under the parent at a position.
    static HeadCoin* Build(engine::GameObject& parent, glm::vec2 at);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void refreshText();

    engine::ListenerId m_listener = 0;
    IntEventChannelSO* m_listening = nullptr;
};

} // namespace game
