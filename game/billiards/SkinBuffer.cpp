#include "game/billiards/SkinBuffer.h"

#include "game/billiards/CueSkin.h"
#include "game/billiards/Table.h"

namespace game {

SkinBuffer* SkinBuffer::Instance() {
    return nullptr;
}

engine::GameObject* SkinBuffer::ShowCueSkin(const CueSkinData& data, engine::Transform* parent, bool isInUI) {
    (void)data;
    (void)parent;
    (void)isInUI;
    return nullptr;
}

engine::GameObject* SkinBuffer::ShowCueGotSkin(const CueSkinData& data, engine::Transform* parent) {
    (void)data;
    (void)parent;
    return nullptr;
}

void SkinBuffer::ReturnCueSkinGot(engine::GameObject* view) {
    (void)view;
}

void SkinBuffer::HideCurrentCueSkin() {}

std::optional<CueSkinSprite> SkinBuffer::GetCueSkinSprite(std::int32_t id) {
    (void)id;
    return std::nullopt;
}

std::string SkinBuffer::GetCueSkinName(std::int32_t id) {
    (void)id;
    return {};
}

Table* SkinBuffer::ShowTable(std::int32_t tableId) {
    (void)tableId;
    return nullptr;
}

void SkinBuffer::HideCurrentTable() {}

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

void SkinBuffer::Awake() {}

void SkinBuffer::OnDestroy() {}

CueSkinDataSet& SkinBuffer::Catalogue() {
    return *cueSkinDataSet;
}

TableAtlasSO& SkinBuffer::Atlas() {
    return *tableAtlas;
}

CueSkin* SkinBuffer::CueInstance(const std::string& viewPath, std::size_t slot) {
    (void)viewPath;
    (void)slot;
    return nullptr;
}

void SkinBuffer::Park(engine::GameObject& object) {
    (void)object;
}

} // namespace game
