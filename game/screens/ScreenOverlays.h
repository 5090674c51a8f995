#pragma once

#include "engine/core/Component.h"
#include "game/screens/Adbreak.h"
#include "game/screens/Tutorial.h"

#include <functional>
#include <string>

namespace game {

/// The purchase-wait overlay outside the screen stack: shown while a purchase runs. The purchases
/// work replaces this stand-in, which shows nothing.
class IapLoading : public engine::Component {
public:
    /// Shows the overlay; the callback runs when the wait gives up.
    virtual void Show(std::function<void()> callback) { (void)callback; }
    virtual void Hide() {}
};

} // namespace game
