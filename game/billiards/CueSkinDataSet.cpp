/*
 * Loads the cue catalogue from JSON and answers lookups, icons, view paths and ownership from it.
 * The authored lists are the source; EnsureBuilt derives the flat list, the id map and the owned
 * list on first use, and LoadJson drops all of that so the next query rebuilds it. Icons and view
 * paths are cached per cue, failures included. Ownership is computed from purchases and piece
 * counts and then kept until FreshCueGotStatus is called, so whatever changes either must call it.
 */
#include "game/billiards/CueSkinDataSet.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/services/billing/PurchaseQuery.h"
#include "game/billiards/CueSkin.h"
#include "game/foundation/model/ApplicationModel.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <fstream>

namespace game {
namespace {

// This order decides how the unlock lists follow each other in allDataLst and, among equals, in
// the owned list.
constexpr std::array<GameMode, kGameModeCount> kModes = {
    GameMode::Normal, GameMode::TargetBall, GameMode::TargetPocket, GameMode::Squence, GameMode::Mixed};

// Names for the log; a value outside the enumerators reads as "Normal".
const char* ModeName(GameMode mode) {
    switch (mode) {
    case GameMode::Normal:
        return "Normal";
    case GameMode::TargetBall:
        return "TargetBall";
    case GameMode::TargetPocket:
        return "TargetPocket";
    case GameMode::Squence:
        return "Squence";
    case GameMode::Mixed:
        return "Mixed";
    }
    return "Normal";
}

/// The authored list key of each game mode, in mode order.
constexpr std::array<const char*, kGameModeCount> kModeListKeys = {
    "normalDatas", "targetBallDatas", "targetPocketDatas", "squenceDatas", "mixedDatas"};

// A missing or null list counts as empty, not as an error, so a catalogue may leave lists out. One
// bad entry fails the whole list, and the message gives its zero-based index. On failure out may
// hold the entries read so far, so callers should pass a scratch list, as LoadJson does.
engine::Status ReadList(const nlohmann::ordered_json& json, const char* key, std::vector<CueSkinData>& out) {
    out.clear();
    const auto found = json.find(key);
    if (found == json.end() || found->is_null())
        return engine::Status::Success();
    if (!found->is_array())
        return engine::Error{fmt::format("\"{}\" is not a list", key)};
    for (std::size_t i = 0; i < found->size(); ++i) {
        engine::Result<CueSkinData> data = CueSkinData::FromJson((*found)[i]);
        if (!data)
            return engine::Error{fmt::format("\"{}\" entry {}: {}", key, i, data.ErrorMessage())};
        out.push_back(std::move(data).Value());
    }
    return engine::Status::Success();
}

/// Width and height from a PNG file's header, or none when the file is missing or not a PNG.
std::optional<std::pair<int, int>> PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The first 24 bytes suffice: 8 of signature, 8 of length and type of the first chunk, then
    // width at 16 and height at 20.
    std::array<unsigned char, 24> header{};
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size()))
        return std::nullopt;
    static constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(kSignature.begin(), kSignature.end(), header.begin()))
        return std::nullopt;
    // PNG numbers are big-endian: the bytes 00 00 02 00 give 512.
    auto word = [&header](std::size_t at) {
        return static_cast<int>((header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) |
                                header[at + 3]);
    };
    return std::pair{word(16), word(20)};
}

} // namespace

CueSkinDataSet& CueSkinDataSet::Get() {
    engine::Assets& assets = engine::Engine::Current().GetAssets();
    if (assets.Find(kAssetName) != nullptr)
        return assets.Get<CueSkinDataSet>(kAssetName);
    auto set = std::make_unique<CueSkinDataSet>();
    // A failed load is logged and the set is still stored below, so later calls find it and don't
    // try the file again.
    if (engine::Status loaded = set->LoadFromContent(); !loaded)
        engine::Log::Error("{}", loaded.ErrorMessage());
    // Done before the set is handed out, so that views can be looked up from the first call on.
    set->RegisterViewTemplates();
    return assets.Add(kAssetName, std::move(set));
}

// For the view file "cue_view_cobra" this registers "Cue/cue_view_cobra" with the picture
// "Art/Cue/cue_view_cobra". LoadJson doesn't call it, so after loading new records it has to be
// called again before their views exist.
void CueSkinDataSet::RegisterViewTemplates() {
    EnsureBuilt();
    const auto shadowSize = PngSize(engine::Resources::Root() / (std::string(kShadowSprite) + ".png"));
    for (const CueSkinData& data : allDataLst) {
        const std::string path = fmt::format("{}/{}", kResourceFolder, data.viewFileName);
        // Also covers cues that share a view file: the first registers it and the others find it
        // there.
        if (data.viewFileName.empty() || engine::Templates::Has(path))
            continue;
        const std::string sprite = fmt::format("Art/{}/{}", kResourceFolder, data.viewFileName);
        const auto size = PngSize(engine::Resources::Root() / (sprite + ".png"));
        // A cue without a readable picture gets no template here, which TryGetView later reports
        // as false.
        if (!size) {
            engine::Log::Warning("Cue view '{}' has no picture '{}'", path, sprite);
            continue;
        }
        // Captures copies, since the factory runs later, when the loop's locals are gone and the
        // catalogue may have been reloaded.
        engine::Templates::Register(path, [path, sprite, size, shadowSize](engine::GameObject* parent) {
            engine::GameObject* root = engine::GameObject::Create(path, parent);
            CueSkin* skin = root->AddComponent<CueSkin>();
            // The shadow first, so it lies under the cue.
            CueSprite* shadow = engine::GameObject::Create("Shadow", root)->AddComponent<CueSprite>();
            shadow->sprite = kShadowSprite;
            // A missing shadow picture doesn't prevent the view; the shadow just has size 0.
            shadow->width = shadowSize ? shadowSize->first : 0;
            shadow->height = shadowSize ? shadowSize->second : 0;
            CueSprite* cue = engine::GameObject::Create("Skin", root)->AddComponent<CueSprite>();
            cue->sprite = sprite;
            cue->width = size->first;
            cue->height = size->second;
            // One above the shadow's default order of 0, so the cue is drawn over it.
            cue->sortingOrder = 1;
            skin->skinTrans = cue;
            skin->shadowTrans = shadow;
            return root;
        });
    }
}

engine::Status CueSkinDataSet::LoadJson(const nlohmann::ordered_json& json) {
    if (!json.is_object())
        return engine::Error{"the cue skin catalogue is not a JSON object"};
    // Everything is read into a scratch set first, so an error returns with this catalogue
    // unchanged.
    CueSkinDataSet read;
    if (const auto found = json.find("defaultData"); found != json.end() && !found->is_null()) {
        engine::Result<CueSkinData> data = CueSkinData::FromJson(*found);
        if (!data)
            return engine::Error{fmt::format("\"defaultData\": {}", data.ErrorMessage())};
        read.defaultData = std::move(data).Value();
    } else {
        // Without an authored default cue the record still gets the default id, which lookups of
        // unknown ids then return.
        read.defaultData.id = ApplicationModel::kDefaultCueSkinId;
    }
    // Must stay in the order of kModeListKeys, because the loop below pairs the two by index.
    std::array<std::vector<CueSkinData>*, kGameModeCount> modeLists = {
        &read.normalDatas, &read.targetBallDatas, &read.targetPocketDatas, &read.squenceDatas,
        &read.mixedDatas};
    engine::Status lists = ReadList(json, "iapDatas", read.iapDatas);
    if (lists)
        lists = ReadList(json, "coinDatas", read.coinDatas);
    // Testing lists in the condition stops at the first failure and keeps its message.
    for (std::size_t i = 0; lists && i < modeLists.size(); ++i)
        lists = ReadList(json, kModeListKeys[i], *modeLists[i]);
    if (!lists)
        return lists;
    // A value that isn't a boolean is ignored and leaves the flag false.
    if (const auto found = json.find("SortFresh"); found != json.end() && found->is_boolean())
        read.SortFresh = found->get<bool>();

    defaultData = std::move(read.defaultData);
    iapDatas = std::move(read.iapDatas);
    coinDatas = std::move(read.coinDatas);
    normalDatas = std::move(read.normalDatas);
    targetBallDatas = std::move(read.targetBallDatas);
    targetPocketDatas = std::move(read.targetPocketDatas);
    squenceDatas = std::move(read.squenceDatas);
    mixedDatas = std::move(read.mixedDatas);
    SortFresh = read.SortFresh;
    // Everything derived from the old lists goes too, cached failures included, so a picture that
    // was missing before gets another try.
    allDataLst.clear();
    allDataDic.clear();
    spriteCache.clear();
    viewCache.clear();
    lock_index_dic.clear();
    lock_data_dic.clear();
    got_data_lst.clear();
    // Makes the next query rebuild the lists and recompute ownership.
    m_built = false;
    m_gotFresh = false;
    return engine::Status::Success();
}

engine::Status CueSkinDataSet::LoadFromContent() {
    engine::Result<nlohmann::ordered_json> json = engine::Resources::LoadJson(kAssetName);
    if (!json)
        return engine::Error{fmt::format("Failed to load the cue skin catalogue: {}", json.ErrorMessage())};
    if (engine::Status loaded = LoadJson(json.Value()); !loaded)
        return engine::Error{
            fmt::format("Failed to load the cue skin catalogue '{}': {}", kAssetName, loaded.ErrorMessage())};
    return engine::Status::Success();
}

// [SECTION] Lookups

bool CueSkinDataSet::TryGetData(std::int32_t id, CueSkinData& data) {
    EnsureBuilt();
    if (const auto it = allDataDic.find(id); it != allDataDic.end()) {
        data = it->second;
        return true;
    }
    engine::Log::Warning("get cue skin id {} no data , return default data!!!", id);
    // The caller gets a usable record even when the result is false.
    data = defaultData;
    return false;
}

bool CueSkinDataSet::TryGetSprite(std::int32_t id, CueSkinSprite& sprite) {
    EnsureBuilt();
    const CueSkinData* data = nullptr;
    if (const auto it = allDataDic.find(id); it != allDataDic.end()) {
        data = &it->second;
    } else {
        engine::Log::Warning("get cue skin id {} no data , return default data!!!", id);
        data = &defaultData;
    }
    // The key is the resolved record's id, not the requested one, so unknown ids share the default
    // cue's entry instead of adding their own.
    auto cached = spriteCache.find(data->id);
    if (cached == spriteCache.end())
        cached = spriteCache
                     .emplace(data->id,
                              LoadSprite(fmt::format("Art/{}/{}", kResourceFolder, data->spriteFileName)))
                     .first;
    // An empty entry means an earlier load failed. It isn't retried until LoadJson clears the
    // cache, and sprite is left as it was.
    if (!cached->second)
        return false;
    sprite = *cached->second;
    return true;
}

bool CueSkinDataSet::TryGetView(std::int32_t id, std::string& viewPath) {
    EnsureBuilt();
    const CueSkinData* data = nullptr;
    if (const auto it = allDataDic.find(id); it != allDataDic.end()) {
        data = &it->second;
    } else {
        engine::Log::Warning("get cue skin id {} no data , return default data!!!", id);
        data = &defaultData;
    }
    auto cached = viewCache.find(data->id);
    if (cached == viewCache.end()) {
        const std::string path = fmt::format("{}/{}", kResourceFolder, data->viewFileName);
        // A missing template is remembered as well, so templates should be registered before a
        // cue's view is first asked for.
        cached = viewCache.emplace(data->id, LoadView(path) ? std::optional<std::string>(path) : std::nullopt)
                     .first;
    }
    if (!cached->second)
        return false;
    viewPath = *cached->second;
    return true;
}

std::vector<CueSkinData> CueSkinDataSet::GetAllDataList() {
    EnsureBuilt();
    return allDataLst;
}

// [SECTION] Ownership

std::int32_t CueSkinDataSet::GetCueGotCount() {
    EnsureGotStatus();
    const auto count = static_cast<std::int32_t>(got_data_lst.size());
    engine::Log::Info("GetCueGotCount {}", count);
    return count;
}

std::int32_t CueSkinDataSet::GetGotCueIdByIndex(std::int32_t index) {
    EnsureGotStatus();
    // The check comes before the cast to size_t, where a negative index would turn into a huge
    // one.
    if (index < 0 || index >= static_cast<std::int32_t>(got_data_lst.size()))
        return -1;
    return got_data_lst[static_cast<std::size_t>(index)].id;
}

std::optional<CueSkinData> CueSkinDataSet::GetGotCueDataByIndex(std::int32_t index) {
    EnsureGotStatus();
    if (index < 0 || index >= static_cast<std::int32_t>(got_data_lst.size()))
        return std::nullopt;
    return got_data_lst[static_cast<std::size_t>(index)];
}

// Recomputes even when the status is already marked fresh, which EnsureGotStatus would not do.
void CueSkinDataSet::FreshCueGotStatus() {
    engine::Log::Info("FreshCueGotStatus");
    EnsureBuilt();
    freshCueGotStatus();
}

bool CueSkinDataSet::TryGetCurrentLockCueSkinData(GameMode mode, CueSkinData& data) {
    EnsureGotStatus();
    const std::vector<CueSkinData>& list = DatasOf(mode);
    const std::int32_t position = lock_index_dic.contains(mode) ? lock_index_dic.at(mode) : 0;
    // The position equals the list size once every cue is unlocked: with 3 cues it is 3, which is
    // out of range and gives false. An empty list ends here too, at position 0.
    if (position < 0 || position >= static_cast<std::int32_t>(list.size())) {
        engine::Log::Warning("AddPiece with gamemode {} at index {} out of data count {}", ModeName(mode),
                             position, list.size());
        return false;
    }
    data = list[static_cast<std::size_t>(position)];
    return true;
}

std::int32_t CueSkinDataSet::GetCuePiece(std::int32_t id) const {
    return ApplicationModel::GetCuePiece(id);
}

// Reads iapDatas directly and doesn't build anything, so the ownership pass can call it in the
// middle of a build. A record with an empty iapId never counts as bought.
bool CueSkinDataSet::IsStoreCueBought(std::int32_t id) {
    const auto bought = [id](const CueSkinData& data) {
        return data.id == id && !data.iapId.empty() &&
               engine::PurchaseQuery::Get().IsProductOwned(data.iapId);
    };
    return std::any_of(iapDatas.begin(), iapDatas.end(), bought);
}

// Returns a reference into this set, whose contents LoadJson replaces; copy the list to keep it
// across a reload.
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

// Registers the address of m_link, a member of this set, so OnDisable has to withdraw the same
// pointer before the set goes away.
void CueSkinDataSet::OnEnable() {
    CueSkinOwnership::Install(&m_link);
}

void CueSkinDataSet::OnDisable() {
    CueSkinOwnership::Uninstall(&m_link);
}

// Reads just the file header to learn the size; no pixels are decoded here.
std::optional<CueSkinSprite> CueSkinDataSet::LoadSprite(const std::string& path) {
    const std::filesystem::path file = engine::Resources::Root() / (path + ".png");
    const std::optional<std::pair<int, int>> size = PngSize(file);
    if (!size) {
        engine::Log::Warning("Cue sprite '{}' could not be loaded", path);
        return std::nullopt;
    }
    return CueSkinSprite{path, size->first, size->second};
}

bool CueSkinDataSet::LoadView(const std::string& path) {
    return engine::Templates::Has(path);
}

void CueSkinDataSet::EnsureBuilt() {
    if (m_built)
        return;
    // Set before the work, so a call that came back here during the build would return at once.
    m_built = true;
    allDataLst.clear();
    allDataLst.insert(allDataLst.end(), iapDatas.begin(), iapDatas.end());
    allDataLst.insert(allDataLst.end(), coinDatas.begin(), coinDatas.end());
    allDataLst.push_back(defaultData);
    lock_data_dic.clear();
    for (GameMode mode : kModes) {
        const std::vector<CueSkinData>& list = DatasOf(mode);
        allDataLst.insert(allDataLst.end(), list.begin(), list.end());
        lock_data_dic[mode] = list;
    }
    allDataDic.clear();
    // For a repeated id the last record wins: one listed both as a store cue and in a mode list
    // resolves to the mode list's record, though allDataLst keeps both.
    for (const CueSkinData& data : allDataLst)
        allDataDic.insert_or_assign(data.id, data);
    freshCueGotStatus();
}

// Cheap once computed, but piece or purchase changes stay unseen until FreshCueGotStatus runs.
void CueSkinDataSet::EnsureGotStatus() {
    EnsureBuilt();
    if (!m_gotFresh)
        freshCueGotStatus();
}

void CueSkinDataSet::freshCueGotStatus() {
    m_gotFresh = true;
    got_data_lst.clear();
    // The default cue is owned without any condition, so the owned list is never empty.
    got_data_lst.push_back(defaultData);
    // A store cue is the player's once its product is bought; the shop sells the others.
    for (const CueSkinData& data : iapDatas)
        if (IsStoreCueBought(data.id))
            got_data_lst.push_back(data);
    lock_index_dic.clear();
    for (GameMode mode : kModes) {
        const std::vector<CueSkinData>& list = DatasOf(mode);
        std::size_t position = 0;
        // Unlocking goes strictly in list order and stops at the first cue short of pieces. With
        // needs of 10, 20, 30 and pieces of 10, 5, 30, the first cue is owned, the position is 1,
        // and the third stays locked despite having enough.
        while (position < list.size() && GetCuePiece(list[position].id) >= list[position].pieceNeed) {
            got_data_lst.push_back(list[position]);
            ++position;
        }
        // The index of the cue now being collected, which TryGetCurrentLockCueSkinData reads.
        lock_index_dic[mode] = static_cast<std::int32_t>(position);
    }
    // Highest ComparedNumber first; ties keep the order default, store, then mode lists. Owned-cue
    // indexes refer to this order, so one kept across a refresh may point to another cue.
    std::stable_sort(
        got_data_lst.begin(), got_data_lst.end(),
        [](const CueSkinData& a, const CueSkinData& b) { return a.ComparedNumber() > b.ComparedNumber(); });
}

} // namespace game
