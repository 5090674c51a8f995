#pragma once

#include "apps/levelc/authoring/ShippedLevels.h"
#include "apps/levelc/generator/LevelPlan.h"
#include "apps/levelc/generator/TableCatalogue.h"

#include "engine/core/Result.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace levelc {

/// Which level to lay out, and which try at it this is.
struct LayoutRequest {
    std::uint64_t seed = 0;
    game::GameMode mode = game::GameMode::Normal;
    int levelId = 1;
    int attempt = 0;
};

/// Lays out a level in the authoring form of content-src/levels (see LevelLayout.h) from its plan:
/// a table of the plan's difficulty, the cue ball (number 0) in the near half, the goal balls of the
/// mode's rule split into waves, and obstacle balls, some laid across the straight lines from goal balls
/// to their nearest pockets (the target pocket where there is one). Every spot is one the game's spot
/// check finds legal with all the other balls on the table, clear of the cushions, and at height 0.
/// "cueNumber" is a generous first count for the solver; the driver tightens it from the solution.
/// The same request always gives the same layout.
[[nodiscard]] engine::Result<nlohmann::ordered_json> GenerateLayout(const TableCatalogue& tables,
                                                                    const LayoutRequest& request);

/// The difficulty-curve plan the layout of that request follows.
[[nodiscard]] LevelPlan PlanOf(const TableCatalogue& tables, const LayoutRequest& request);

} // namespace levelc
