/*
 * Looks up a view's template path or table data, takes the instance from skinBufferDic or makes
 * it, then places, prepares and activates it. The game's cue, the table and its skin are tracked
 * as current, so showing another first hides and parks the old one; the cue-obtained view is not
 * tracked and its caller hands it back. Cached references may outlive their objects, so each use
 * tests for null and for destruction in progress, and a lost view is made again. SetWorld must
 * come before the first table is built.
 */
#include "game/billiards/SkinBuffer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "game/billiards/TableData.h"

#include <glm/gtc/quaternion.hpp>

namespace game {
namespace {

engine::Ref<SkinBuffer>& InstanceSlot() {
    static engine::Ref<SkinBuffer> instance;
    return instance;
}

} // namespace

// A buffer already being destroyed counts as absent, which lets a new one take the slot in Awake
// before the old one has gone.
SkinBuffer* SkinBuffer::Instance() {
    SkinBuffer* instance = InstanceSlot().Get();
    return instance != nullptr && !instance->IsBeingDestroyed() ? instance : nullptr;
}

// The first buffer wins; a later one still works through direct pointers but is not returned by
// Instance.
void SkinBuffer::Awake() {
    if (Instance() == nullptr)
        InstanceSlot() = this;
}

// Clears the slot only if it still holds this buffer, so destroying a second buffer, or an old one
// already replaced, leaves the registered one in place.
void SkinBuffer::OnDestroy() {
    if (InstanceSlot().Get() == this)
        InstanceSlot().Reset();
}

// [SECTION] Cue views

engine::GameObject* SkinBuffer::ShowCueSkin(const CueSkinData& data, engine::Transform* parent, bool isInUI) {
    // Hiding comes before the lookup, so a cue that cannot be found leaves no cue shown and
    // currentCueSkin empty.
    HideCurrentCueSkin();
    std::string viewPath;
    CueSkin* skin = Catalogue().TryGetView(data.id, viewPath) ? CueInstance(viewPath, kGameCueSlot) : nullptr;
    if (skin == nullptr) {
        engine::Log::Error("CueSkin Id {} not in DataSet...", data.id);
        return nullptr;
    }
    currentCueSkin = skin;
    engine::Transform& view = skin->GetTransform();
    // A reused view may carry the placement of its last parent, so position, rotation and scale
    // are all reset after the reparenting.
    view.SetParent(parent != nullptr ? parent : &GetTransform(), false);
    view.SetLocalPosition(glm::vec3(0.0f));
    view.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    view.SetLocalScale(glm::vec3(1.0f));
    skin->SetShadow(isInUI);
    skin->Init();
    // Activation comes last, once the view is placed and its shadow and Init are done.
    skin->GetGameObject().SetActive(true);
    return &skin->GetGameObject();
}

// The separate slot lets the same cue be in the player's hands and on display at once, as two
// instances. A second call for the same cue moves the one display instance to the new parent. This
// path runs GotInit instead of Init, and the shadow setting is always true.
engine::GameObject* SkinBuffer::ShowCueGotSkin(const CueSkinData& data, engine::Transform* parent) {
    std::string viewPath;
    CueSkin* skin = Catalogue().TryGetView(data.id, viewPath) ? CueInstance(viewPath, kGotCueSlot) : nullptr;
    if (skin == nullptr) {
        engine::Log::Error("CueSkin Id {} not in DataSet...", data.id);
        return nullptr;
    }
    engine::Transform& view = skin->GetTransform();
    view.SetParent(parent != nullptr ? parent : &GetTransform(), false);
    view.SetLocalPosition(glm::vec3(0.0f));
    view.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    view.SetLocalScale(glm::vec3(1.0f));
    skin->SetShadow(true);
    skin->GotInit();
    skin->GetGameObject().SetActive(true);
    return &skin->GetGameObject();
}

// Accepts null or a view already being destroyed, so a caller may return one whose parent is being
// torn down.
void SkinBuffer::ReturnCueSkinGot(engine::GameObject* view) {
    if (view == nullptr || view->IsBeingDestroyed())
        return;
    view->SetActive(false);
    Park(*view);
}

void SkinBuffer::HideCurrentCueSkin() {
    if (CueSkin* skin = currentCueSkin.Get(); skin != nullptr && !skin->IsBeingDestroyed()) {
        skin->GetGameObject().SetActive(false);
        Park(skin->GetGameObject());
    }
    // The reference is cleared even when the view was destroyed elsewhere, so calling this with
    // nothing shown changes nothing.
    currentCueSkin.Reset();
}

std::optional<CueSkinSprite> SkinBuffer::GetCueSkinSprite(std::int32_t id) {
    CueSkinSprite sprite;
    if (!Catalogue().TryGetSprite(id, sprite))
        return std::nullopt;
    return sprite;
}

// The lookup's result is ignored on purpose: the name is whatever TryGetData left in the data, and
// an unknown id is not reported here.
std::string SkinBuffer::GetCueSkinName(std::int32_t id) {
    CueSkinData data;
    (void)Catalogue().TryGetData(id, data);
    return data.name;
}

// [SECTION] Tables

Table* SkinBuffer::ShowTable(std::int32_t tableId) {
    // The old table goes first, so a failed call ends with no table shown instead of the previous
    // one.
    HideCurrentTable();

    Table* table = nullptr;
    const std::string tablePath = TableData::PathOf(tableId);
    // Table and skin are looked up independently, so one call logs both if both are missing. A
    // table made earlier is reused without the physics world; only a first build needs it. A
    // failed build stores nothing in the slot, so the next call tries again.
    if (std::shared_ptr<const TableData> data = Atlas().TryGetValue(tableId)) {
        std::vector<engine::Ref<engine::GameObject>>& slots = skinBufferDic[tablePath];
        slots.resize(1);
        if (engine::GameObject* made = slots[0].Get(); made != nullptr && !made->IsBeingDestroyed()) {
            table = made->GetComponent<Table>();
        } else if (m_world == nullptr) {
            engine::Log::Error("Failed to build table '{}': the skin buffer has no physics world", tablePath);
        } else if (engine::Result<Table*> built = Table::Build(*data, *m_world, &GetGameObject()); !built) {
            engine::Log::Error("{}", built.ErrorMessage());
        } else {
            table = built.Value();
            slots[0] = &table->GetGameObject();
        }
    }
    if (table == nullptr)
        engine::Log::Warning("Do Not Have Table {}", tableId);
    else
        currentTable = table;

    TableTourSkin* tourSkin = nullptr;
    const std::string skinPath = TableData::SkinPathOf(tableId);
    if (std::shared_ptr<const TableSkinData> skinData = Atlas().TryGetTableSkin(tableId)) {
        std::vector<engine::Ref<engine::GameObject>>& slots = skinBufferDic[skinPath];
        slots.resize(1);
        if (engine::GameObject* made = slots[0].Get(); made != nullptr && !made->IsBeingDestroyed()) {
            tourSkin = made->GetComponent<TableTourSkin>();
        } else {
            // Unlike a table, the skin needs no physics world and cannot fail to build: it is a
            // plain object holding shared colour data.
            engine::GameObject* object = engine::GameObject::Create(skinPath, &GetGameObject());
            tourSkin = object->AddComponent<TableTourSkin>();
            tourSkin->skin = skinData;
            slots[0] = object;
        }
    }
    if (tourSkin == nullptr)
        engine::Log::Warning("Do Not Have Table TourSkin {}", tableId);
    else
        currentTableTourSkin = tourSkin;

    if (table == nullptr || tourSkin == nullptr) {
        // If just one of the two was found, it has already been set as current, so this call
        // deactivates and parks it and clears both references. The instance stays cached for a
        // later attempt.
        HideCurrentTable();
        return nullptr;
    }
    // The skin goes under its table on each show, because hiding parks the two separately under
    // the buffer.
    tourSkin->GetTransform().SetParent(&table->GetTransform(), true);
    tourSkin->GetTransform().SetLocalScale(glm::vec3(1.0f));
    table->GetGameObject().SetActive(true);
    tourSkin->GetGameObject().SetActive(true);
    return table;
}

void SkinBuffer::HideCurrentTable() {
    // The skin hangs under its table while shown: park it first so it stays its own instance.
    if (TableTourSkin* skin = currentTableTourSkin.Get(); skin != nullptr && !skin->IsBeingDestroyed()) {
        skin->GetGameObject().SetActive(false);
        Park(skin->GetGameObject());
    }
    if (Table* table = currentTable.Get(); table != nullptr && !table->IsBeingDestroyed()) {
        table->GetGameObject().SetActive(false);
        Park(table->GetGameObject());
    }
    currentTableTourSkin.Reset();
    currentTable.Reset();
}

void SkinBuffer::GameInitHide() {
    HideCurrentCueSkin();
    HideCurrentTable();
}

CueSkin* SkinBuffer::CurrentCueSkin() const {
    return currentCueSkin.Get();
}

Table* SkinBuffer::CurrentTable() const {
    return currentTable.Get();
}

// [SECTION] Helpers

CueSkinDataSet& SkinBuffer::Catalogue() {
    return cueSkinDataSet != nullptr ? *cueSkinDataSet : CueSkinDataSet::Get();
}

TableAtlasSO& SkinBuffer::Atlas() {
    return tableAtlas != nullptr
               ? *tableAtlas
               : engine::Engine::Current().GetAssets().Get<TableAtlasSO>(TableAtlasSO::tablePath);
}

// The first request for a path creates an entry with two empty slots; later resizes change
// nothing. A view destroyed along with the parent it was shown under fails the test below and is
// instantiated again.
CueSkin* SkinBuffer::CueInstance(const std::string& viewPath, std::size_t slot) {
    std::vector<engine::Ref<engine::GameObject>>& slots = skinBufferDic[viewPath];
    slots.resize(kCueSlots);
    if (engine::GameObject* made = slots[slot].Get(); made != nullptr && !made->IsBeingDestroyed())
        return made->GetComponent<CueSkin>();
    engine::GameObject* object = engine::Templates::Instantiate(viewPath, &GetGameObject());
    if (object == nullptr)
        return nullptr;
    CueSkin* skin = object->GetComponent<CueSkin>();
    if (skin == nullptr) {
        engine::Log::Error("Cue view '{}' has no CueSkin", viewPath);
        // The object is destroyed and the slot left empty, so a template without the component
        // leaves no stray child under the buffer and is tried again on the next request.
        engine::Destroy(object);
        return nullptr;
    }
    // New views wait inactive under the buffer until the show method has placed and prepared them.
    object->SetActive(false);
    slots[slot] = object;
    return skin;
}

// Moves the object without hiding it; callers deactivate it first. Being back under the buffer
// keeps a hidden view from being destroyed with its former parent.
void SkinBuffer::Park(engine::GameObject& object) {
    object.GetTransform().SetParent(&GetTransform(), false);
}

} // namespace game
