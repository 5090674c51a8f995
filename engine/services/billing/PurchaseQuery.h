#pragma once

#include "engine/core/InstallSlot.h"

#include <string_view>

namespace engine {

/// What the store knows of the player's purchases, as the game asks it. The store installs its own; the
/// fallback owns nothing. Main thread only.
class IPurchaseQuery {
public:
    virtual ~IPurchaseQuery() = default;
    /// True once the product of that id (a non-consumable, such as a cue) is bought and not refunded.
    [[nodiscard]] virtual bool IsProductOwned(std::string_view /*productId*/) const { return false; }
};

/// The installed purchase query; the fallback answers that nothing is owned.
using PurchaseQuery = InstallSlot<IPurchaseQuery>;

} // namespace engine
