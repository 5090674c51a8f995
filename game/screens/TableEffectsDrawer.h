#pragma once

#include "game/billiards/ViewContext.h"
#include "game/screens/EffectPlayer.h"

namespace game {

/// Draws the table effects of one layer that are shown: flat pictures and mouth fans, particles, and
/// banner texts (over the balls only).
void DrawTableEffects(const ViewContext& view, EffectLayer layer);

} // namespace game
