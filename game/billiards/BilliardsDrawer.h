#pragma once

#include "game/billiards/ViewContext.h"

namespace game {

/// Draws every active table of the running world.
void DrawTables(const ViewContext& view);
/// Draws every active ball of the running world: all the shadows first, then the balls.
void DrawBalls(const ViewContext& view);
/// The tables, then the balls' shadows, then the balls; whatever lies between a table and the balls (the
/// guide lines) draws between DrawTables and DrawBalls instead.
void DrawBilliards(const ViewContext& view);

} // namespace game
