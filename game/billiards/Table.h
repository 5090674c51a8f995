#pragma once

#include "engine/core/Component.h"
#include "engine/core/Result.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/billiards/TableBorderGenerator.h"
#include "game/billiards/TableBounds.h"
#include "game/billiards/bezier/BezierPathNormal.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class Billard;
class BillardWorld;
class PocketTrigger;
struct TableData;

/// A table: its id, outline, pockets, cushion colliders and level label; forwards every pocket's drop
/// report to one callback (the running level's potting rules).
class Table : public engine::Component {
public:
    using PocketCallback = std::function<void(int pocketId, Billard& ball)>;

    int id = 0;
    TableBounds tableBounds;
    std::vector<PocketTrigger*> pockets;
    std::string levelText;
    PocketCallback pocketCallback;

    /// Builds a table object from its record under the parent: outline, border meshes, cushion and
    /// table-area colliders, one child per pocket, and its view (TableView). Errors name the table.
    [[nodiscard]] static engine::Result<Table*> Build(const TableData& data, BillardWorld& world,
                                                      engine::GameObject* parent = nullptr);

    [[nodiscard]] int Id() const { return id; }
    [[nodiscard]] const TableBounds& bounds() const { return tableBounds; }
    [[nodiscard]] const std::vector<PocketTrigger*>& Pockets() const { return pockets; }
    [[nodiscard]] const TableBorderGenerator& Border() const { return m_border; }
    [[nodiscard]] const KLOVBezier::BezierPathNormal& Outline() const { return *m_path; }
    /// The physics world the table was built in, or null.
    [[nodiscard]] BillardWorld* World() const { return m_world; }

    /// Shows the level number on the table.
    void SetLevel(int levelId);
    /// The first pocket with that id, or null.
    [[nodiscard]] PocketTrigger* GetPocketById(int pocketId) const;
    void SetPocketListener(PocketCallback callback) { pocketCallback = std::move(callback); }
    void pocketEvent(int pocketId, Billard& ball);
    /// Subscribes pocketEvent to every pocket (once, when built).
    void initListener();

protected:
    /// A hidden table takes its cushions out of the world; shown again, it puts them back.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::unique_ptr<KLOVBezier::BezierPathNormal> m_path = std::make_unique<KLOVBezier::BezierPathNormal>();
    TableBorderGenerator m_border;
    BillardWorld* m_world = nullptr;
    engine::BodyId m_body;
};

} // namespace game
