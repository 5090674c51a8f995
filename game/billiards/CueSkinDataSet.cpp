#include "game/billiards/CueSkinDataSet.h"

#include "engine/core/Engine.h"

namespace game {

CueSkinDataSet& CueSkinDataSet::Get() {
    return engine::Engine::Current().GetAssets().Get<CueSkinDataSet>(kAssetName);
}

engine::Status CueSkinDataSet::LoadJson(const nlohmann::ordered_json& json) {
    (void)json;
    return engine::Status::Success();
}

engine::Status CueSkinDataSet::LoadFromContent() {
    return engine::Status::Success();
}

bool CueSkinDataSet::TryGetData(std::int32_t id, CueSkinData& data) {
    (void)id;
    data = defaultData;
    return false;
}

bool CueSkinDataSet::TryGetSprite(std::int32_t id, CueSkinSprite& sprite) {
    (void)id;
    (void)sprite;
    return false;
}

bool CueSkinDataSet::TryGetView(std::int32_t id, std::string& viewPath) {
    (void)id;
    (void)viewPath;
    return false;
}

std::vector<CueSkinData> CueSkinDataSet::GetAllDataList() {
    return allDataLst;
}

std::int32_t CueSkinDataSet::GetCueGotCount() {
    return static_cast<std::int32_t>(got_data_lst.size());
}

std::int32_t CueSkinDataSet::GetGotCueIdByIndex(std::int32_t index) {
    (void)index;
    return -1;
}

std::optional<CueSkinData> CueSkinDataSet::GetGotCueDataByIndex(std::int32_t index) {
    (void)index;
    return std::nullopt;
}

void CueSkinDataSet::FreshCueGotStatus() {}

bool CueSkinDataSet::TryGetCurrentLockCueSkinData(GameMode mode, CueSkinData& data) {
    (void)mode;
    (void)data;
    return false;
}

std::int32_t CueSkinDataSet::GetCuePiece(std::int32_t id) const {
    (void)id;
    return 0;
}

bool CueSkinDataSet::IsStoreCueBought(std::int32_t id) {
    (void)id;
    return false;
}

const std::vector<CueSkinData>& CueSkinDataSet::DatasOf(GameMode mode) const {
    switch (mode) {
    case GameMode::TargetBall:
        return targetBallDatas;
    case GameMode::TargetPocket:
        return targetPocketDatas;
    case GameMode::Squence:
        return squenceDatas;
    case GameMode::Mixed:
        return mixedDatas;
    case GameMode::Normal:
        break;
    }
    return normalDatas;
}

void CueSkinDataSet::OnEnable() {}

void CueSkinDataSet::OnDisable() {}

std::optional<CueSkinSprite> CueSkinDataSet::LoadSprite(const std::string& path) {
    (void)path;
    return std::nullopt;
}

bool CueSkinDataSet::LoadView(const std::string& path) {
    (void)path;
    return false;
}

void CueSkinDataSet::EnsureBuilt() {}

void CueSkinDataSet::EnsureGotStatus() {}

void CueSkinDataSet::freshCueGotStatus() {}

} // namespace game
