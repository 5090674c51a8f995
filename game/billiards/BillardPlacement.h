#pragma once

#include "engine/core/Object.h"
#include "game/billiards/Billard.h"
#include "game/billiards/SpotScene.h"

#include <glm/vec3.hpp>

#include <optional>
#include <string>
#include <vector>

namespace game {

class GameRandom;
class Table;

/// The spot checks' view of the table in play and the balls, in the order of the ball list.
struct BillardSpotView {
    const TableBounds* bounds = nullptr;
    std::vector<SpotPocket> pockets;
    std::vector<SpotBillard> balls;
    [[nodiscard]] SpotScene Scene() const { return {bounds, pockets, balls}; }
};

/// Where balls may stand: record positions read as vectors, the nearest legal spot for a ball placed or
/// put back, and the end-of-shot move of balls left in illegal places.
class BillardPlacement {
public:
    /// Three floats to a vector: a short array fills what it has, a missing one is the origin.
    [[nodiscard]] static glm::vec3 ToVector3(const std::optional<std::vector<float>>& array);
    /// A vector as text with three decimals, for the log.
    [[nodiscard]] static std::string Fixed3(glm::vec3 v);
    /// The view of the table (null: no bounds) and the balls in list order.
    [[nodiscard]] static BillardSpotView Spots(const Table* table,
                                               const std::vector<engine::Ref<Billard>>& balls);
    /// The legal spot nearest the point for ball `number`; the point itself without a table.
    [[nodiscard]] static glm::vec3 FreeSpotNear(const BillardSpotView& view, glm::vec3 position, int number);
    /// Moves every resting ball that sits beyond the tolerance in an illegal place to a legal spot, in list
    /// order; each is tested against the balls already moved before it.
    static void MoveIllegalBalls(const Table* table, const std::vector<engine::Ref<Billard>>& balls,
                                 GameRandom& random);
};

} // namespace game
