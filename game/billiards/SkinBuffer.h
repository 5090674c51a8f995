#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/billiards/CueSkin.h"
#include "game/billiards/CueSkinDataSet.h"
#include "game/billiards/Table.h"
#include "game/billiards/TableAtlasSO.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace game {

class BillardWorld;

/// The table skin shown with a table: its colours, as the table drawing reads them.
class TableTourSkin : public engine::Component {
public:
    std::shared_ptr<const TableSkinData> skin;
};

/// The scene's cache of views: each cue view, table and table skin is made once, on first use, and
/// afterwards only shown, moved and hidden (parked under the buffer's own object while hidden). A cue view
/// has two slots, one for the game's cue and one for the cue-obtained display. Shows the level's table.
class SkinBuffer : public engine::Component {
public:
    static constexpr std::size_t kGameCueSlot = 0;
    static constexpr std::size_t kGotCueSlot = 1;
    static constexpr std::size_t kCueSlots = 2;

    /// The first buffer created, while it lives; else null.
    [[nodiscard]] static SkinBuffer* Instance();

    /// Template path -> its instances (two slots for a cue view, one for a table or table skin).
    std::map<std::string, std::vector<engine::Ref<engine::GameObject>>> skinBufferDic;
    /// The catalogue; the running engine's when null.
    CueSkinDataSet* cueSkinDataSet = nullptr;
    engine::Ref<CueSkin> currentCueSkin;
    /// The table catalogue; the running engine's "Table" asset when null.
    TableAtlasSO* tableAtlas = nullptr;
    engine::Ref<Table> currentTable;
    engine::Ref<TableTourSkin> currentTableTourSkin;

    /// The physics world the tables are built on; it must outlive them.
    void SetWorld(BillardWorld& world) { m_world = &world; }

    /// Hides the current cue view and shows the cue's view (slot 0) under the parent (the buffer when
    /// null) at its origin; none, with an error, when the cue has no view template.
    engine::GameObject* ShowCueSkin(const CueSkinData& data, engine::Transform* parent, bool isInUI);
    /// The same for the cue-obtained display (slot 1), leaving the current cue view alone.
    engine::GameObject* ShowCueGotSkin(const CueSkinData& data, engine::Transform* parent);
    /// Hides a view shown by ShowCueGotSkin and parks it under the buffer.
    void ReturnCueSkinGot(engine::GameObject* view);
    /// Hides the current cue view, parks it and clears it.
    void HideCurrentCueSkin();
    /// The cue's icon (the default cue's for an unknown id); none when it cannot load.
    [[nodiscard]] std::optional<CueSkinSprite> GetCueSkinSprite(std::int32_t id);
    /// The cue's name (the default cue's for an unknown id).
    [[nodiscard]] std::string GetCueSkinName(std::int32_t id);
    /// Hides the current table and shows the table of that id with its skin; null, with a warning, when
    /// either is missing (or the table cannot be built).
    Table* ShowTable(std::int32_t tableId);
    /// Hides the current table and table skin, parks them and clears both.
    void HideCurrentTable();
    /// HideCurrentCueSkin then HideCurrentTable: the game flow's return to its start.
    void GameInitHide();

    [[nodiscard]] CueSkin* CurrentCueSkin() const;
    [[nodiscard]] Table* CurrentTable() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    [[nodiscard]] CueSkinDataSet& Catalogue();
    [[nodiscard]] TableAtlasSO& Atlas();
    /// The instance of a cue view template in a slot, made when missing or destroyed.
    CueSkin* CueInstance(const std::string& viewPath, std::size_t slot);
    void Park(engine::GameObject& object);

    BillardWorld* m_world = nullptr;
};

} // namespace game
